/*
 * Steps an App by hand and checks what runs in which frame: routines, delayed and repeating
 * invocations, fixed steps, scene time and work posted from another thread. The number passed to
 * Step stands for the frame's length, so nothing waits for real time and the expected counts
 * follow from simple sums. Routines and invocations belong to a component and end when its object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "engine/platform/app.h"

namespace {
using namespace engine;

struct Owner : Component {};

// The log is held by reference across every wait, so the vector has to be alive whenever the
// routine resumes.
Routine Steps(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await WaitSeconds{seconds};
  log.push_back("after seconds");
  co_await WaitFrame{};
  log.push_back("after frame");
  co_await WaitEndOfFrame{};
  log.push_back("end of frame");
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.LoadScene([&](Scene& s) { owner = s.CreateObject("owner")->AddComponent<Owner>(); });
  }
  App app;
  Owner* owner = nullptr;
  std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenWaitsFrameTime) {
  owner->StartRoutine(Steps(log, 0.1f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 4; ++i) app.Step(0.02f);
  EXPECT_EQ(log.size(), 1u) << "0.08 s is not yet 0.1 s";
  app.Step(0.02f);
  EXPECT_EQ(log.back(), "after seconds");
  app.Step(0.02f);
  EXPECT_EQ(log.back(), "end of frame") << "next frame, then the end of that frame";
  EXPECT_EQ(app.Routines().Running(), 0u);
}

TEST_F(RoutineTest, NeverResumesAfterItsOwnerIsDestroyed) {
  owner->StartRoutine(Steps(log, 0.05f));
  // Destroyed before any frame has run: "begin" is in the log only because StartRoutine runs the
  // first part at once. The ten frames below cover 0.2 s, well past the 0.05 s wait.
  app.GetScene().Destroy(owner->Object());
  for (int i = 0; i < 10; ++i) app.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(app.Routines().Running(), 0u);
}

TEST_F(RoutineTest, KeepsRunningWhileItsObjectIsInactive) {
  owner->StartRoutine(Steps(log, 0.02f));
  owner->Object()->SetActive(false);
  // The first frame ends the 0.02 s wait and the second logs the last two entries, so the third is
  // to spare.
  for (int i = 0; i < 3; ++i) app.Step(0.02f);
  EXPECT_EQ(log.back(), "end of frame");
}

TEST(Invoker, DelayedRepeatingAndCancelled) {
  App app;
  Owner* owner = nullptr;
  app.LoadScene([&](Scene& s) { owner = s.CreateObject("o")->AddComponent<Owner>(); });
  int once = 0, repeated = 0, cancelled = 0;
  app.Invocations().Invoke(
      owner, [&] { ++once; }, 0.05f);
  app.Invocations().InvokeRepeating(
      owner, [&] { ++repeated; }, 0.0f, 0.1f);
  const auto id = app.Invocations().Invoke(
      owner, [&] { ++cancelled; }, 0.02f);
  // Cancelled before the first frame, so the call, due after 0.02 s, never gets its turn.
  app.Invocations().Cancel(id);
  for (int i = 0; i < 15; ++i) app.Step(0.02f);  // 0.3 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);  // due at 0, 0.1, 0.2, 0.3 after the call: frames 1, 5, 10, 15
  EXPECT_EQ(cancelled, 0);
  app.GetScene().Destroy(owner->Object());
  app.Step(0.02f);
  for (int i = 0; i < 10; ++i) app.Step(0.02f);
  EXPECT_EQ(repeated, 4) << "dropped with its owner";
}

TEST(Invoker, RepeatingFasterThanTheFrameCatchesUpOnEveryTick) {
  App app;
  Owner* owner = nullptr;
  app.LoadScene([&](Scene& s) { owner = s.CreateObject("o")->AddComponent<Owner>(); });
  int ticks = 0;
  app.Invocations().InvokeRepeating(
      owner, [&] { ++ticks; }, 0.0f, 0.01f);
  // Once a frame would give only 18 ticks. The 31 due times include the one at 0, and the
  // tolerance of 1 allows for rounding at the 0.3 s end.
  for (int i = 0; i < 18; ++i) app.Step(1.0f / 60);  // 0.3 s at 60 frames a second
  EXPECT_NEAR(ticks, 31, 1) << "due at 0, 0.01 ... 0.3 s, not once a frame";
  // About 16 calls fall due within one frame, and the first destroys the owner. Catching up has to
  // stop right there, because another call would use the owner again after its destruction.
  const auto stopper = app.Invocations().InvokeRepeating(
      owner, [&] { app.GetScene().Destroy(owner->Object()); }, 0.0f, 0.001f);
  ticks = 0;
  app.Step(1.0f / 60);
  EXPECT_FALSE(app.Invocations().IsPending(stopper)) << "stops once its owner is destroyed";
  app.Step(1.0f / 60);
  EXPECT_LE(ticks, 2);
}

TEST(FrameLoop, StallIsCappedAndFixedStepsFollowFrameTime) {
  App app;
  app.Step(0.05f);
  EXPECT_EQ(app.FixedStepsLastFrame(), 2);  // 0.04 of 0.05 stepped, 0.01 carried
  // The carried 0.01 and this 0.03 make 0.04, which is two steps of 0.02 again.
  app.Step(0.03f);
  EXPECT_EQ(app.FixedStepsLastFrame(), 2);
  // Fixed steps follow the clamped frame time; the full 10 s would call for 500 of them.
  app.Step(10.0f);  // a ten-second stall
  EXPECT_FLOAT_EQ(app.Clock().DeltaTime(), FrameClock::kMaxFrameTime);
  EXPECT_LE(app.FixedStepsLastFrame(), 17);
  app.Step(-1.0f);
  EXPECT_EQ(app.Clock().DeltaTime(), 0.0f);
  app.Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(app.Clock().DeltaTime(), 0.0f);
}

TEST(FrameLoop, FixedStepsBeyondTheCapAreDropped) {
  // A cap below what the frame-time clamp allows, so it is the cap that binds.
  App::Options options;
  options.maxFixedStepsPerFrame = 5;
  App app(options);
  app.Step(0.3f);  // 15 steps' worth
  EXPECT_EQ(app.FixedStepsLastFrame(), 5);
  // Ten of the 15 steps were dropped. Had they been carried over, this short frame would hit the
  // cap of 5 again.
  app.Step(0.02f);
  EXPECT_EQ(app.FixedStepsLastFrame(), 1) << "the dropped steps are not carried over";
}

TEST(FrameLoop, TimeSinceLoadRestartsOnLoadAndHoldsWithinAFrame) {
  App app;
  app.Step(0.5f);
  app.LoadScene([](Scene&) {});
  EXPECT_EQ(app.Clock().TimeSinceSceneLoad(), 0.0f);
  // The 0.5 s before the load is not counted, so this frame alone makes up the scene time.
  app.Step(0.25f);
  EXPECT_FLOAT_EQ(app.Clock().TimeSinceSceneLoad(), 0.25f);
}

TEST(MainThreadQueue, WorkFromAnotherThreadRunsOnTheNextFrame) {
  App app;
  int ran = 0;
  std::thread worker([&] { app.MainThread().Post([&] { ++ran; }); });
  // The join guarantees that the work is queued before the checks. The posted function runs inside
  // Step on this thread, so ran needs no lock.
  worker.join();
  EXPECT_EQ(ran, 0);
  app.Step(0.02f);
  EXPECT_EQ(ran, 1);
}

}  // namespace
