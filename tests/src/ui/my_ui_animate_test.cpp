/*
 * Checks how an element travels between its laid-out place and a hidden place off one side,
 * together with its fade, its button's turn and its active state. Element builds one on a canvas,
 * and the tests call in or out and step frames to look at it midway and at rest. Calls may
 * overlap, and the end of an older slide must respect the latest call. The last test does the same
 * for a group that passes its calls on to the elements below its root.
 */
#include <gtest/gtest.h>

#include "engine/canvas/fade_group.h"
#include "src/ui/my_ui_animations.h"
#include "tests/src/ui/window_scene.h"

namespace {
using namespace engine;
using test_support::kSlideFrames;
using test_support::UiHarness;

// One element at (30, 40), 200×100, on a 1080×1920 canvas.
struct Element {
  UiHarness h;
  MyUIAnimate* a = nullptr;
  FadeGroup* group = nullptr;
  GameObject* spin = nullptr;
  Button* button = nullptr;
  // With extras false, group, spin and button stay null, so SpinZ must not be called.
  Element(MyUIAnimate::MyDirection dir, MyUIAnimate::MyAmount amount,
          MyUIAnimate::MyOffScreenMode mode, bool extras = true) {
    MySavedData::ResetForTesting();
    h.Load([&](Scene& s) {
      s.CreateObject("MySavedData")->AddComponent<MySavedData>();
      RectTransform* rt = h.Element("element", nullptr, {30, 40}, {200, 100});
      if (extras) {
        group = rt->Object()->AddComponent<FadeGroup>();
        button = h.ButtonAt("button", rt->Object(), {0, 0}, {200, 100});
        spin = button->Object();
      }
      // The fields are filled in within the load callback, so they are set before the first frame
      // runs.
      a = rt->Object()->AddComponent<MyUIAnimate>();
      a->myDirection = dir;
      a->myAmount = amount;
      a->myOffScreenMode = mode;
      a->myCanvas = h.canvas;
      a->myCanvasGroupToFade = group;
      a->myButtonToSpin = spin;
    });
    // After this frame the element is at its hidden place, where the tests begin.
    h.Step();
  }
  Vec2 Position() const { return a->Object()->GetComponent<RectTransform>()->AnchoredPosition(); }
  float SpinZ() const { return spin->GetTransform().LocalEulerAngles().z; }
};

using D = MyUIAnimate::MyDirection;
using A = MyUIAnimate::MyAmount;
using M = MyUIAnimate::MyOffScreenMode;

// The hidden place is the laid-out one shifted along a single axis by the canvas's size or the
// element's own. With y pointing up, Bottom by Canvas gives 40 - 1920 = -1880, and Right by Self
// gives 30 + 200 = 230.
TEST(MyUIAnimate, StartsHiddenOneSizeOffTowardsItsSide) {
  struct Case {
    D dir;
    A amount;
    Vec2 hidden;
  } cases[] = {
      {D::Bottom, A::Canvas, {30, 40 - 1920}}, {D::Top, A::Canvas, {30, 40 + 1920}},
      {D::Right, A::Canvas, {30 + 1080, 40}},  {D::Left, A::Canvas, {30 - 1080, 40}},
      {D::Right, A::Self, {30 + 200, 40}},     {D::Bottom, A::Self, {30, 40 - 100}},
  };
  for (const Case& c : cases) {
    Element e(c.dir, c.amount, M::Off);
    EXPECT_EQ(e.Position(), c.hidden) << int(c.dir) << " " << int(c.amount);
    // The laid-out place is remembered while the element sits elsewhere, since the slide in needs
    // it as its goal.
    EXPECT_EQ(e.a->myOriginalPosition, Vec3(30, 40, 0));
    EXPECT_FALSE(e.a->Object()->ActiveSelf()) << "hidden in mode Off means inactive";
    EXPECT_EQ(e.group->alpha, 0);
  }
}

TEST(MyUIAnimate, ShowSlidesFadesAndTurnsThenHideReverses) {
  Element e(D::Bottom, A::Canvas, M::Off);
  e.a->MyAnimateIn();
  EXPECT_TRUE(e.a->Object()->ActiveSelf()) << "activated before the slide starts";
  e.h.Step(10);
  EXPECT_GT(e.Position().y, 40 - 1920);
  EXPECT_LT(e.Position().y, 40);
  e.h.Step(kSlideFrames);
  EXPECT_EQ(e.Position(), Vec2(30, 40));
  EXPECT_FLOAT_EQ(e.group->alpha, 1);
  EXPECT_NEAR(e.SpinZ(), 180, 1e-3f);

  e.a->MyAnimateOut();
  e.h.Step(10);
  EXPECT_TRUE(e.a->Object()->ActiveSelf()) << "visible while it slides out";
  e.h.Step(kSlideFrames);
  EXPECT_EQ(e.Position(), Vec2(30, 40 - 1920));
  EXPECT_FALSE(e.a->Object()->ActiveSelf());
  EXPECT_FLOAT_EQ(e.group->alpha, 0);
  // The turn back may end a hair under 360 instead of at 0. Adding 1 before the fmod and taking it
  // off after maps 359.9995 to -0.0005, within the tolerance.
  EXPECT_NEAR(std::fmod(e.SpinZ() + 1, 360.0f) - 1, 0, 1e-3f);
}

TEST(MyUIAnimate, ModeOnStaysActiveButItsButtonCannotBePressedWhileHidden) {
  Element e(D::Right, A::Self, M::On);
  EXPECT_TRUE(e.a->Object()->ActiveSelf());
  EXPECT_FALSE(e.group->interactable);
  int clicks = 0;
  e.button->onClick.AddListener([&] { ++clicks; });
  e.group->alpha = 1;  // even fully visible, a hidden element's controls are dead
  // The canvas centre (540, 960) plus the hidden offset (230, 40) is (770, 1000). Moved by its own
  // width only, the element is still on the screen, so the tap does land on it.
  const Vec2 hiddenCentre{540 + 230, 960 + 40};
  e.h.Tap(hiddenCentre);
  EXPECT_EQ(clicks, 0);

  e.a->MyAnimateIn();
  EXPECT_TRUE(e.group->interactable) << "interactable from the start of the slide";
  e.h.Step(kSlideFrames);
  e.h.Tap({540 + 30, 960 + 40});
  EXPECT_EQ(clicks, 1);
}

TEST(MyUIAnimate, OverlappingSlidesFollowTheLastCall) {
  {
    // Shown, then hidden before the show's slide ends: the show's end already finds it hidden.
    Element e(D::Bottom, A::Canvas, M::Off);
    e.a->MyAnimateIn();
    e.h.Step(10);
    e.a->MyAnimateOut();
    // Counting from the show, its slide ends at frame 21 and the hide's at 31; this is frame 22.
    e.h.Step(12);  // the show's slide has ended, the hide's has not
    EXPECT_FALSE(e.a->Object()->ActiveSelf());
    // The hide's slide carries on to its goal although the element is already inactive.
    e.h.Step(kSlideFrames);
    EXPECT_EQ(e.Position(), Vec2(30, 40 - 1920));
  }
  {
    // Hidden, then shown before the hide's slide ends: the hide's end does nothing.
    Element e(D::Bottom, A::Canvas, M::Off);
    e.a->MyAnimateIn();
    e.h.Step(kSlideFrames);
    e.a->MyAnimateOut();
    e.h.Step(10);
    e.a->MyAnimateIn();
    // The hide would have ended at frame 21 and the show ends at 31, so both ends have passed by
    // frame 35. Had the hide's end not checked for a newer show, the element would be inactive
    // now.
    e.h.Step(kSlideFrames);
    EXPECT_TRUE(e.a->Object()->ActiveSelf());
    EXPECT_EQ(e.Position(), Vec2(30, 40));
    EXPECT_TRUE(e.a->myIsShowing);
  }
}

TEST(MyUIAnimate, HidingAgainAndAfterAResizeUsesTheCanvasAsItIsNow) {
  Element e(D::Bottom, A::Canvas, M::Off, false);
  // The goal is measured from the laid-out place. Measured from the current one, a second hide
  // would land at 40 - 3840.
  e.a->MyAnimateOut();  // already hidden: slides from its hidden place to the same place
  e.h.Step(kSlideFrames);
  EXPECT_FALSE(e.a->Object()->ActiveSelf());
  EXPECT_EQ(e.Position(), Vec2(30, 40 - 1920));

  e.a->MyAnimateIn();
  e.h.Step(kSlideFrames);
  // Matching by width keeps the scale and the 1080 width, so the height alone grows, from 1920 to
  // 2400. The size must be read again at the next hide, or the element would stop 480 units short.
  e.h.app.GetScreen().Set(1080, 2400, 420);  // a taller phone: the canvas (match 0) grows
  e.a->MyAnimateOut();
  e.h.Step(kSlideFrames);
  EXPECT_EQ(e.Position(), Vec2(30, 40 - 2400));
  EXPECT_EQ(e.a->mySize, Vec2(1080, 2400));
}

TEST(MyUIAnimations, DrivesEveryElementBelowItsRoot) {
  UiHarness h;
  MySavedData::ResetForTesting();
  MyUIAnimations* group = nullptr;
  MyUIAnimate *first = nullptr, *second = nullptr;
  h.Load([&](Scene&) {
    RectTransform* root = h.Element("root", nullptr, {0, 0}, {100, 100});
    group = root->Object()->AddComponent<MyUIAnimations>();
    first = h.Element("a", root->Object(), {0, 0}, {10, 10})->Object()->AddComponent<MyUIAnimate>();
    second =
        h.Element("b", root->Object(), {0, 0}, {10, 10})->Object()->AddComponent<MyUIAnimate>();
  });
  h.Step();
  // Both elements are inactive at this point, so a search limited to active objects would come
  // back empty.
  EXPECT_EQ(group->MyAnimations(), (std::vector<MyUIAnimate*>{first, second}))
      << "inactive (hidden) elements are collected too";
  group->MyAnimateIn();
  h.Step(kSlideFrames);
  EXPECT_TRUE(first->Object()->ActiveSelf() && second->Object()->ActiveSelf());
  // Unlike the animated way out, this hides at once: no frame is stepped before the check.
  group->MyMoveOut();
  EXPECT_FALSE(first->Object()->ActiveSelf() || second->Object()->ActiveSelf());

  h.app.GetScene().Destroy(first->Object());
  h.Step();
  EXPECT_EQ(group->MyAnimations(), (std::vector<MyUIAnimate*>{second}))
      << "a destroyed one is gone";
  // The collection must not hold on to the destroyed element, or this call would reach it.
  group->MyAnimateIn();
  h.Step(kSlideFrames);
  EXPECT_TRUE(second->Object()->ActiveSelf());
}

}  // namespace
