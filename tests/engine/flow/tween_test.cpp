/*
 * Runs tweens on one scene object in frames of 0.02 s and checks the values they write, how often
 * their completion fires and what a handle still does once its tween is over. The fixture loads a
 * scene with the target, and each test starts tweens and moves time on with Run. Completions count
 * into local variables, so a repeated or missing call shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "engine/platform/app.h"

namespace {
using namespace engine;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.LoadScene([&](Scene& s) { target = s.CreateObject("t"); });
  }
  // Adding 0.5 rounds to the nearest whole frame: a quotient that lands just under 10 still gives
  // 10 frames, where plain truncation would give 9.
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) app.Step(0.02f);
  }
  App app;
  GameObject* target = nullptr;
};

TEST_F(TweenTest, MovesWithDefaultEasingAndCompletesOnce) {
  int completed = 0;
  // OutQuad is 1 - (1 - t)², so at t = 0.5 it gives 1 - 0.25 = 0.75, and x is 7.5 of 10.
  TweenLocalPosition(*target, {10, 0, 0}, 0.4f, [&] { ++completed; });
  Run(0.2f);
  // Halfway in time, OutQuad is three quarters of the way.
  EXPECT_NEAR(target->GetTransform().LocalPosition().x, 7.5f, 1e-3);
  Run(0.2f);
  EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, 10);
  EXPECT_EQ(completed, 1);
  Run(0.2f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  // From 350 to 10 the short way is 20° through 0, while the long way is 340° back through 180, so
  // any angle far from 0 betrays the wrong path.
  target->GetTransform().SetLocalEulerAngles({0, 350, 0});
  TweenLocalRotation(*target, {0, 10, 0}, 1.0f);
  Run(0.5f);
  const float y = target->GetTransform().LocalEulerAngles().y;
  EXPECT_TRUE(y > 355 || y < 5) << y << " is not on the 20° path through 0";
}

TEST_F(TweenTest, KillFromItsOwnCompletionIsHarmless) {
  // Declared first so that the completion can capture it by reference; by the time it runs, the
  // handle has been assigned. Kill(true) inside the completion must not fire it a second time.
  Tween self;
  int completed = 0;
  self = TweenLocalPosition(*target, {1, 0, 0}, 0.1f, [&] {
    ++completed;
    self.Kill(true);
    // Chaining from a completion is the normal use.
    TweenLocalPosition(*target, {0, 0, 0}, 0.1f);
  });
  Run(0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, 0);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int completed = 0;
  Tween a = TweenLocalPosition(*target, {4, 0, 0}, 1.0f, [&] { ++completed; });
  Run(0.1f);
  a.Kill(false);
  const float stopped = target->GetTransform().LocalPosition().x;
  Run(0.5f);
  EXPECT_EQ(target->GetTransform().LocalPosition().x, stopped);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(a.IsActive());

  Tween b = TweenLocalPosition(*target, {8, 0, 0}, 1.0f, [&] { ++completed; });
  // No frame runs between start and kill, so the jump to 8 and the completion both come from Kill
  // itself. The count is 1 because the first tween was killed without completing.
  b.Kill(true);
  EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, 8);
  EXPECT_EQ(completed, 1);
  Tween().Kill(true);  // an empty handle does nothing
}

// Finished tweens lend their storage to later ones: the old handle stays finished, and the new
// tween starts afresh, with nothing of the old one's values, time or completion.
TEST_F(TweenTest, ALaterTweenInAFinishedOnesPlaceStartsAfresh) {
  int firstDone = 0, secondDone = 0;
  float value = 0;
  const Tween first = TweenFloat(
      *target, 0, 1, 0.2f, [&](float v) { value = v; }, [&] { ++firstDone; });
  Run(0.4f);
  ASSERT_EQ(firstDone, 1);
  ASSERT_FALSE(first.IsActive());
  // Both tweens write to value, which the first left at 1. Halfway through, 4 + 0.75 * 4 = 7 shows
  // that the start, the end and the elapsed time are all the second tween's own.
  const Tween second = TweenVec2(
      *target, {4, 4}, {8, 8}, 0.4f, [&](const Vec2& v) { value = v.x; }, [&] { ++secondDone; });
  first.Kill(true);  // an old handle reaches nothing, not the tween now in its place
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(firstDone, 1);
  Run(0.2f);
  EXPECT_NEAR(value, 7, 1e-3) << "three quarters of the way from 4 to 8";
  EXPECT_EQ(secondDone, 0);
  Run(0.2f);
  EXPECT_FLOAT_EQ(value, 8);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(firstDone, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFrameThatMadeIt) {
  int completed = 0;
  // A zero duration has no fraction of time to ease over, so the first Step goes straight to the
  // end value.
  TweenLocalPosition(*target, {3, 0, 0}, 0, [&] { ++completed; });
  app.Step(0.02f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, 3);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsSilently) {
  int completed = 0;
  TweenLocalPosition(*target, {5, 0, 0}, 0.2f, [&] { ++completed; });
  app.GetScene().Destroy(target);
  Run(0.5f);
  EXPECT_EQ(completed, 0);
  // The tween itself has to go as well as its completion, or it would go on writing to a destroyed
  // object.
  EXPECT_EQ(app.Tweens().Count(), 0u);
}

}  // namespace
