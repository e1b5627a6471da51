/*
 * Drives synthetic touches and mouse presses through the UI harness and checks which object
 * answers them: buttons by click count and tint, overlapping images by raycast order, and a scroll
 * view that takes a drag away from a button inside it. Scenes are built inside Load and stepped
 * once before any pointer is used. Injected presses and cancels need a further Step before their
 * effect is checked; Tap and Swipe wrap whole gestures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/scroll_view.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

// The centre of the 1080×1920 canvas, and a button there.
constexpr Vec2 kCentre{540, 960};

// The click listener captures this, so a ButtonScene has to stay where it was constructed: a copy
// would leave the listener counting into the old object. The button spans 150 units to either side
// of kCentre and 60 above and below it, which decides the offsets used in the cases.
struct ButtonScene {
  UiHarness h;
  Button* button = nullptr;
  int clicks = 0;
  ButtonScene() {
    h.Load([&](Scene&) { button = h.ButtonAt("button", nullptr, {0, 0}, {300, 120}); });
    button->onClick.AddListener([this] { ++clicks; });
    h.Step();
  }
};

TEST(ButtonClick, PressAndReleaseOnTheSameButtonClicksOnce) {
  // An x offset of 100 stays inside the half width of 150, so a 200-unit slide still ends on the
  // button. A y offset of 300 is well past the half height of 60, so that end of the gesture
  // misses it.
  struct Case {
    const char* what;
    Vec2 down, up;
    int64_t id;
    int clicks;
  } cases[] = {
      {"tap on it", kCentre, kCentre, 1, 1},
      {"mouse click on it", kCentre, kCentre, RawPointerEvent::kMouseId, 1},
      {"moved within it past the drag threshold", kCentre + Vec2(-100, 0), kCentre + Vec2(100, 0),
       1, 1},
      {"pressed on it, released off it", kCentre, kCentre + Vec2(0, 300), 1, 0},
      {"pressed off it, released on it", kCentre + Vec2(0, 300), kCentre, 1, 0},
  };
  for (const Case& c : cases) {
    // A new scene for each case starts clicks at 0 and leaves no pressed state from the gesture
    // before.
    ButtonScene s;
    s.h.Swipe(c.down, c.up, 3, c.id);
    EXPECT_EQ(s.clicks, c.clicks) << c.what;
    EXPECT_FALSE(s.button->IsPressed()) << c.what;
  }
}

TEST(ButtonClick, PressedLookWhileHeldAndCancelledTouchDoesNotClick) {
  ButtonScene s;
  s.h.injector.Down(1, kCentre);
  s.h.Step();
  EXPECT_TRUE(s.button->IsPressed());
  EXPECT_EQ(s.button->targetGraphic->Tint(), s.button->pressedColor);
  // The cancel comes at the very position of the press, so only the kind of event, not a move off
  // the button, can explain the missing click.
  s.h.injector.Cancel(1, kCentre);
  s.h.Step();
  EXPECT_EQ(s.clicks, 0) << "a touch the system takes away is not a click";
  EXPECT_EQ(s.button->targetGraphic->Tint(), s.button->normalColor);
}

TEST(ButtonClick, UnusableButtonsIgnoreTaps) {
  enum How { NotInteractable, Disabled, GroupNotInteractable, GroupOnTopNotInteractable };
  for (How how : {NotInteractable, Disabled, GroupNotInteractable, GroupOnTopNotInteractable}) {
    ButtonScene s;
    if (how == NotInteractable) s.button->interactable = false;
    if (how == Disabled) s.button->SetEnabled(false);
    if (how == GroupNotInteractable) {
      auto* g = s.h.Element("group", nullptr, {0, 0}, {10, 10})->Object();
      // The group is centred on the canvas like the button, whose own offset is zero, so after
      // reparenting the button still lies under the tap and only the group's flag can stop the
      // click.
      g->AddComponent<FadeGroup>()->interactable = false;
      s.button->Object()->SetParent(g, false);
    }
    if (how == GroupOnTopNotInteractable) {
      // A panel drawn over the button, in a group that cannot be used: it still catches the touch.
      auto* panel = s.h.ImageAt("panel", nullptr, {0, 0}, {1000, 1000});
      panel->Object()->AddComponent<FadeGroup>()->interactable = false;
    }
    s.h.Tap(kCentre);
    EXPECT_EQ(s.clicks, 0) << "case " << how;
  }
}

TEST(ButtonClick, GroupThatLetsTouchesThroughDoesNotBlock) {
  ButtonScene s;
  auto* panel = s.h.ImageAt("panel", nullptr, {0, 0}, {1000, 1000});
  // The panel covers the button just as in the blocked case above, but with blocksRaycasts off the
  // raycast passes over it and reaches the button. Turning off interactable alone would still let
  // the panel catch the touch.
  panel->Object()->AddComponent<FadeGroup>()->blocksRaycasts = false;
  s.h.Tap(kCentre);
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, SceneListenersStayWhenCodeListenersAreRemoved) {
  ButtonScene s;
  std::vector<std::string> order;
  s.button->onClick.AddSceneListener([&] { order.push_back("scene"); });
  s.button->onClick.AddListener([&] { order.push_back("code"); });
  s.h.Tap(kCentre);
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "code"}));
  s.button->onClick.RemoveAllListeners();
  s.button->onClick.AddListener([&] { order.push_back("added later"); });
  order.clear();
  s.h.Tap(kCentre);
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "added later"}));
  EXPECT_EQ(s.clicks, 1) << "the fixture's own listener was added in code, so it went too";
}

// All images but "elsewhere" cover the centre; even "sibling after", shifted by 50, spans -50 to
// 150 around it. A child lies above its parent, a later sibling above an earlier one and its
// children, and a canvas with a higher sortOrder above them all. The see-through and hidden images
// come late in the order, so they would show up near the front if they were not skipped.
TEST(Raycast, TopmostFirstAcrossHierarchyAndCanvases) {
  UiHarness h;
  h.Load([&](Scene& scene) {
    auto* back = h.ImageAt("back", nullptr, {0, 0}, {400, 400});
    h.ImageAt("front child", back->Object(), {0, 0}, {200, 200});
    h.ImageAt("sibling after", nullptr, {50, 0}, {200, 200});
    h.ImageAt("see-through", nullptr, {0, 0}, {400, 400})->raycastTarget = false;
    h.ImageAt("hidden", nullptr, {0, 0}, {400, 400})->Object()->SetActive(false);
    h.ImageAt("elsewhere", nullptr, {400, 0}, {100, 100});
    auto* overlay = scene.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 1;
    auto* top = scene.CreateObject("overlay image", overlay);
    top->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
    top->AddComponent<Image>();
  });
  h.Step();
  std::vector<std::string> names;
  for (const UiRaycastHit& hit : h.canvasSystem.RaycastAll(kCentre))
    names.push_back(hit.object->Name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"overlay image", "sibling after", "front child", "back"}));
}

// Records the drag events that reach the scroll view's object.
struct DragLogger : Component, DragHandler {
  // Has to be set before the first drag, since both handlers use it without a null check. The
  // vector belongs to the test.
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
  void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

TEST(ScrollDrag, DragAcrossAButtonBelongsToTheScrollView) {
  UiHarness h;
  ScrollView* view = nullptr;
  Button* button = nullptr;
  std::vector<std::string> log;
  h.Load([&](Scene&) {
    auto* viewport = h.ImageAt("view", nullptr, {0, 0}, {1000, 400});
    view = viewport->Object()->AddComponent<ScrollView>();
    viewport->Object()->AddComponent<DragLogger>()->log = &log;
    auto* content = h.Element("content", viewport->Object(), {0, 0}, {3000, 400});
    view->content = content;
    view->inertia = false;  // the content stays where the finger left it
    button = h.ButtonAt("button", content->Object(), {0, 0}, {300, 300});
  });
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Step();
  h.Swipe(kCentre, kCentre + Vec2(-120, 0), 4);
  EXPECT_EQ(clicks, 0) << "the drag took the gesture away from the button";
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FALSE(button->IsPressed());

  log.clear();
  // The drag moved the content left and with inertia off it stayed there, so the button is no
  // longer at kCentre. Its centre is worked out afresh as the midpoint of two opposite corners.
  const auto c = button->Object()->GetComponent<RectTransform>()->ScreenCorners();
  const Vec2 at = (c[0] + c[2]) * 0.5f;
  h.Swipe(at, at + Vec2(4, 0), 2);  // below the threshold: a tap
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
