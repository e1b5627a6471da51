/*
 * Moves one element between its home position and a hidden position beside it, with an optional
 * fade and spin. Each change sets myIsShowing first and then goes through MyMove, which activates
 * the object, places or slides it, and ends in MyFinishMove. That last step reads the flag to
 * decide whether the element is to be switched off.
 */
#include "src/ui/my_ui_animate.h"

#include "engine/canvas/ui_tweens.h"
#include "engine/flow/tween.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/core/my_saved_data.h"

using engine::Vec2;
using engine::Vec3;

engine::RectTransform* MyUIAnimate::Rect() const {
  return Object()->GetComponent<engine::RectTransform>();
}

void MyUIAnimate::OnCreate() {
  // The home position must be read before MyMoveOut shifts the element, or the hidden place would
  // be taken for home.
  const Vec2 p = Rect() ? Rect()->AnchoredPosition() : Vec2(0);
  myOriginalPosition = {p.x, p.y, 0};
  MyMoveOut();
}

void MyUIAnimate::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myButtonToSpin);
  map.Remap(myCanvasGroupToFade);
  map.Remap(myCanvas);
}

void MyUIAnimate::MyAnimateIn() {
  const float duration = MySavedData::Instance()->DurationUI;
  myIsShowing = true;
  MyMove({myOriginalPosition.x, myOriginalPosition.y}, true);
  MyRotate({0, 0, 180}, duration);
  if (myCanvasGroupToFade) engine::TweenAlpha(*myCanvasGroupToFade, 1, duration);
}

void MyUIAnimate::MyAnimateOut() {
  const float duration = MySavedData::Instance()->DurationUI;
  myIsShowing = false;
  MyMove(MyVectorDirection(), true);
  MyRotate({0, 0, 0}, duration);
  if (myCanvasGroupToFade) engine::TweenAlpha(*myCanvasGroupToFade, 0, duration);
}

void MyUIAnimate::MyMoveOut() {
  // Set before the move, because an unanimated move calls MyFinishMove at once and that reads the
  // flag.
  myIsShowing = false;
  MyMove(MyVectorDirection(), false);
  MyRotate({0, 0, 0}, 0);
  if (myCanvasGroupToFade) myCanvasGroupToFade->alpha = 0;
}

void MyUIAnimate::MyToggle() {
  // The flag tells where the element is heading, not where it is, so a toggle in mid-slide turns
  // it round.
  if (myIsShowing)
    MyAnimateOut();
  else
    MyAnimateIn();
}

Vec2 MyUIAnimate::MyVectorDirection() {
  if (myAmount == MyAmount::Canvas) {
    // The scene names the canvas; an element without one measures the canvas it lies on.
    engine::Canvas* canvas = myCanvas ? myCanvas : Object()->GetComponentInParent<engine::Canvas>();
    mySize = canvas && canvas->Rect() ? canvas->Rect()->SizeDelta() : Vec2(0);
  } else {
    mySize = Rect() ? Rect()->SizeDelta() : Vec2(0);
  }
  // Measured from home, not from the present position, so repeated hides don't drift. With home at
  // (10, 20), a canvas of 800 by 600 and Bottom, the hidden place is (10, -580).
  Vec2 offset{0, 0};
  switch (myDirection) {
    case MyDirection::Right:
      offset = {mySize.x, 0};
      break;
    case MyDirection::Left:
      offset = {-mySize.x, 0};
      break;
    case MyDirection::Top:
      offset = {0, mySize.y};
      break;
    case MyDirection::Bottom:
      offset = {0, -mySize.y};
      break;
  }
  return Vec2(myOriginalPosition.x, myOriginalPosition.y) + offset;
}

void MyUIAnimate::MyMove(Vec2 position, bool animated) {
  MyStartMove();
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  if (animated) {
    // A slide already running is left to run: the later one is applied last and prevails.
    engine::Handle<MyUIAnimate> self(this);
    engine::TweenAnchoredPosition(*rect, position, MySavedData::Instance()->DurationUI, [self] {
      if (self) self->MyFinishMove();
    });
  } else {
    rect->SetAnchoredPosition(position);
    MyFinishMove();
  }
}

void MyUIAnimate::MyRotate(Vec3 rotation, float duration) {
  if (myButtonToSpin) engine::TweenLocalRotation(*myButtonToSpin, rotation, duration);
}

void MyUIAnimate::MyStartMove() {
  // A finished hide in Off mode left the object inactive, so it has to be woken before it can be
  // seen sliding in.
  Object()->SetActive(true);
  if (myOffScreenMode == MyOffScreenMode::On && myCanvasGroupToFade)
    myCanvasGroupToFade->interactable = true;
}

void MyUIAnimate::MyFinishMove() {
  // A slide-out overtaken by a new show still completes; the flag is true again by then, so the
  // element stays active.
  if (myIsShowing) return;
  if (myOffScreenMode == MyOffScreenMode::Off)
    Object()->SetActive(false);
  else if (myCanvasGroupToFade)
    myCanvasGroupToFade->interactable = false;
}
