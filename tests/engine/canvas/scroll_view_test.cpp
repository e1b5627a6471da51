/*
 * Checks how a ScrollView places and moves its content: the mapping from normalized position to
 * offset, coasting after a fling, the stretch past an end, and stopping under a finger. Carousel
 * builds the same wide content for each test, with the movement mode as its one parameter. Tests
 * set a starting position or speed, inject touches, and step whole frames of kFrame seconds, so
 * distances and times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/scroll_view.h"
#include "engine/canvas/ui_tweens.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::kFrame;
using test_support::UiHarness;

// Sits on the same object as the ScrollView and owns its log, so the log can be read only while
// that object lives.
struct DragRecorder : Component, DragHandler {
  std::vector<std::string> log;
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// A 1000-wide viewport over a 3000-wide content on the 1080×1920 canvas (1 unit = 1 pixel).
struct Carousel {
  UiHarness h;
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  DragRecorder* recorder = nullptr;
  explicit Carousel(ScrollView::Movement movement) {
    // Movement and content are both set before the first Step, so the view never runs a frame of
    // the test half configured.
    h.Load([&](Scene&) {
      auto* viewport = h.ImageAt("view", nullptr, {0, 0}, {1000, 400});
      view = viewport->Object()->AddComponent<ScrollView>();
      view->movement = movement;
      recorder = viewport->Object()->AddComponent<DragRecorder>();
      content = h.Element("content", viewport->Object(), {0, 0}, {3000, 400});
      view->content = content;
    });
    h.Step();
  }
};

TEST(ScrollView, NormalizedPositionMapsTheContentEndsIntoView) {
  Carousel c(ScrollView::Movement::Elastic);
  // Hidden width 2000: 0 puts the content's left end at the view's left end.
  struct Case {
    // With 2000 units hidden, contentX is 1000 - 2000 * normalized: 0.25 gives 1000 - 500 = 500,
    // and 1 gives -1000.
    float normalized, contentX;
  } cases[] = {{0, 1000}, {0.5f, 0}, {1, -1000}, {0.25f, 500}};
  for (const Case& k : cases) {
    c.view->SetHorizontalNormalizedPosition(k.normalized);
    EXPECT_NEAR(c.content->AnchoredPosition().x, k.contentX, 1e-3f);
    EXPECT_NEAR(c.view->HorizontalNormalizedPosition(), k.normalized, 1e-5f);
  }
}

TEST(ScrollView, FlungRightItDeceleratesAndStopsAtItsEnd) {
  for (auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
    Carousel c(movement);
    c.view->SetHorizontalNormalizedPosition(1);  // right end in view: room to move right
    c.h.Step();
    c.h.Swipe({200, 960}, {800, 960}, 4);  // 150 px a frame: 9000 px/s
    EXPECT_EQ(c.recorder->log, (std::vector<std::string>{"begin", "end"}));
    ASSERT_GT(c.view->Velocity(), 500) << "the release carries the finger's speed";

    // Coasting: each frame keeps decelerationRate^dt of the speed, until the end is reached.
    float previous = c.view->Velocity();
    const float keep = std::pow(c.view->decelerationRate, kFrame);
    // These frames have to end before the content does, or the plain decay would no longer hold.
    // The swipe brings the content at most 600 of its 2000 units, leaving 1400, and five frames at
    // 150 or less use up no more than 750.
    for (int i = 0; i < 5; ++i) {
      c.h.Step();
      EXPECT_NEAR(c.view->Velocity(), previous * keep, previous * 1e-4f);
      previous = c.view->Velocity();
    }
    // Moving right lowers the normalized position towards 0, and a value below 0 means the content
    // went past its left end. The minimum over all the frames is kept because an overshoot has
    // vanished by the time the content rests.
    float lowest = 1;
    for (int i = 0; i < 240; ++i) {
      c.h.Step();
      lowest = std::min(lowest, c.view->HorizontalNormalizedPosition());
    }
    EXPECT_NEAR(c.view->HorizontalNormalizedPosition(), 0, 1e-3f) << "it rests at its left end";
    EXPECT_EQ(c.view->Velocity(), 0);
    if (movement == ScrollView::Movement::Clamped)
      EXPECT_GE(lowest, -1e-5f) << "clamped content never passes its end";
    else
      EXPECT_LT(lowest, 0) << "elastic content overshoots, then springs back";
  }
}

TEST(ScrollView, DragPastTheEndStretchesLessThanTheFingerMoves) {
  Carousel c(ScrollView::Movement::Elastic);
  // Without inertia no speed is carried over from the finger, so the return after the release has
  // to come from the spring alone.
  c.view->inertia = false;
  c.view->SetHorizontalNormalizedPosition(0);
  c.h.Step();
  c.h.injector.Down(1, {300, 960});
  c.h.Step();
  c.h.injector.Move(1, {700, 960});
  c.h.Step();
  // At normalized position 0 the content rests at x = 1000, so whatever exceeds 1000 is stretch.
  const float stretch = c.content->AnchoredPosition().x - 1000;
  EXPECT_GT(stretch, 0);
  EXPECT_LT(stretch, 400) << "rubber band: pulled 400 past the end, shows less";
  c.h.injector.Up(1, {700, 960});
  c.h.Step(120);
  EXPECT_NEAR(c.content->AnchoredPosition().x, 1000, 0.5f) << "springs back to the end";
}

TEST(ScrollView, PressStopsCoastingAndTweenMovesThePosition) {
  Carousel c(ScrollView::Movement::Elastic);
  c.view->SetVelocity(800);
  c.h.Step();
  c.h.injector.Down(1, {540, 960});
  c.h.Step();
  EXPECT_EQ(c.view->Velocity(), 0) << "a finger on the content holds it";
  // The finger lifts before the tween starts, so a hold on the content cannot compete with the
  // tween for the position.
  c.h.injector.Up(1, {540, 960});
  c.h.Step();
  bool done = false;
  TweenHorizontalNormalizedPosition(*c.view, 0.75f, 0.5f, [&] { done = true; });
  // Half a second is 30 frames at 60 a second; the one extra frame leaves room for rounding in the
  // summed time.
  c.h.Step(31);
  EXPECT_TRUE(done);
  EXPECT_NEAR(c.view->HorizontalNormalizedPosition(), 0.75f, 1e-4f);
}

}  // namespace
