#include "src/ui/my_horizontal_scroll_snap.h"

#include <cmath>
#include <limits>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/ui_tweens.h"
#include "engine/input/fingers.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/ui/my_ball_choice.h"

namespace {
constexpr float kGlideSeconds = 0.5f;
// Below this speed (canvas units per second) a released carousel settles onto a page.
constexpr float kSnapSpeed = 10;
}  // namespace

void MyHorizontalScrollSnap::MyStart() {
  myScrollRect = Object()->GetComponent<engine::ScrollView>();
  DistributePages();
  MyMoveTo(0);
  myState = MyState::Idle;
}

void MyHorizontalScrollSnap::DistributePages() {
  std::vector<MyBallChoice*> pages;
  if (myContent) {
    // Pages switched on, so the deactivated template never counts. Their own switch, not the
    // hierarchy's: the carousel may sit in a window that is hidden while it starts.
    for (MyBallChoice* page : myContent->Object()->GetComponentsInChildren<MyBallChoice>(true))
      if (page->Object() != myContent->Object() && page->Object()->ActiveSelf())
        pages.push_back(page);
  }
  auto* own = Object()->GetComponent<engine::RectTransform>();
  const float w = own ? own->Rect().size.x : 0;
  const int n = int(pages.size());
  myContentWidth = w * float(n);
  if (myContent) myContent->SetSizeWithCurrentAnchors(true, myContentWidth);
  for (int i = 0; i < n; ++i) {
    if (auto* rect = pages[size_t(i)]->Object()->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({w * float(i) - w * float(n - 1) * 0.5f, 0});
  }
  myNumContent = n;
}

float MyHorizontalScrollSnap::MyNormalizedPosition(int target) const {
  if (myNumContent < 2) return 0;
  return float(target) / float(myNumContent - 1);
}

void MyHorizontalScrollSnap::MyMoveTo(int target) {
  if (myScrollRect) myScrollRect->SetHorizontalNormalizedPosition(MyNormalizedPosition(target));
}

void MyHorizontalScrollSnap::MyScrollTo(int target) {
  myScrollTween.Kill(false);
  if (!myScrollRect) return;
  // The glide owns the position from here to its end. Coasting left over from the drag, or the
  // speed the scroll view's spring gathers while the glide starts from past an end, would carry
  // the carousel on off the page it lands on; so the scroll view keeps no speed of its own.
  engine::ScrollView* view = myScrollRect;
  view->SetVelocity(0);
  engine::Handle<MyHorizontalScrollSnap> self(this);
  myScrollTween = engine::TweenFloat(
      *view, view->HorizontalNormalizedPosition(), MyNormalizedPosition(target), kGlideSeconds,
      [view](float x) {
        view->SetHorizontalNormalizedPosition(x);
        view->SetVelocity(0);
      },
      [self] {
        if (MyHorizontalScrollSnap* me = self.Get()) me->myState = MyState::Idle;
      });
}

void MyHorizontalScrollSnap::MyGetTouchedObject() {
  auto* fingers = engine::Fingers::TryCurrent();
  if (!fingers) return;
  const auto& touches = fingers->Touches();
  const engine::MouseState& mouse = fingers->Mouse();
  if (myState != MyState::Touching) {
    const bool touchBegan = !touches.empty() && touches.back()->down;
    if (touchBegan || mouse.pressedThisFrame) {
      myScrollTween.Kill(false);  // stops where it is; a stopped glide never reaches Idle
      myState = MyState::Touching;
    }
    return;
  }
  engine::Vec2 p{0, 0};
  bool released = false;
  if (!touches.empty() && touches.back()->up) {
    p = touches.back()->screenPosition;
    released = true;
  }
  if (mouse.releasedThisFrame) {
    p = mouse.position;
  } else if (!released) {
    return;
  }
  auto* canvas = engine::CanvasSystem::TryCurrent();
  if (!canvas) return;
  const std::vector<engine::UiRaycastHit> hits = canvas->RaycastAll(p);
  if (hits.empty() || !hits.front().object) return;
  // The page's own object only: a hit on something inside a page moves nothing.
  if (MyBallChoice* page = hits.front().object->GetComponent<MyBallChoice>()) {
    myState = MyState::ScrollingToTouched;
    MyScrollTo(page->myNum);
  }
}

int MyHorizontalScrollSnap::MyNearestPage() {
  if (!myScrollRect) return 0;
  const float position = myScrollRect->HorizontalNormalizedPosition();
  float best = std::numeric_limits<float>::infinity();
  int nearest = 0;
  for (int i = 0; i < myNumContent; ++i) {
    const float d = std::abs(MyNormalizedPosition(i) - position);
    if (d < best) {
      nearest = i;
      best = d;
    }
  }
  return nearest;
}

void MyHorizontalScrollSnap::OnValueChanged() {
  if (myState != MyState::DragEnded || !myScrollRect) return;
  if (std::abs(myScrollRect->Velocity()) >= kSnapSpeed) return;
  const int nearest = MyNearestPage();
  myState = MyState::ScrollingToNearest;
  MyScrollTo(nearest);
}

void MyHorizontalScrollSnap::Update() {
  MyGetTouchedObject();
  OnValueChanged();
}

void MyHorizontalScrollSnap::OnBeginDrag(engine::PointerEventData&) {
  myState = MyState::Dragging;
}

void MyHorizontalScrollSnap::OnEndDrag(engine::PointerEventData&) {
  myState = MyState::DragEnded;
}

void MyHorizontalScrollSnap::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myContent);
  map.Remap(myScrollRect);
  map.Remap(myCamera);
}

const char* ToString(MyHorizontalScrollSnap::MyState state) {
  using S = MyHorizontalScrollSnap::MyState;
  switch (state) {
    case S::Idle:
      return "Idle";
    case S::Touching:
      return "Touching";
    case S::Dragging:
      return "Dragging";
    case S::DragEnded:
      return "DragEnded";
    case S::ScrollingToNearest:
      return "ScrollingToNearest";
    case S::ScrollingToTouched:
      return "ScrollingToTouched";
  }
  return "Idle";
}
