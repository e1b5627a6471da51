// The frame's order, seen from inside: systems in every phase, and the scene's passes, routines,
// invocations and tweens between them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/platform/app.h"

namespace {
using namespace engine;

using Log = std::vector<std::string>;

// Asks for eight phases and logs the name of the one it is called for, so the log shows the
// position of each phase and how often it ran.
struct EveryPhase : AppSystem {
  Log* log = nullptr;
  FramePhases Phases() const override {
    return {FramePhase::PlatformEvents, FramePhase::Input,       FramePhase::InterfaceInput,
            FramePhase::FixedStep,      FramePhase::AfterUpdate, FramePhase::Interface,
            FramePhase::Draw,           FramePhase::Present};
  }
  void RunPhase(FramePhase phase, App&) override { log->push_back(FramePhaseName(phase)); }
};

// Joins a single phase and logs a name chosen by the test, which lets several instances be told
// apart in one log.
struct OnePhase : AppSystem {
  Log* log = nullptr;
  FramePhase phase;
  std::string name;
  OnePhase(Log* l, FramePhase p, std::string n) : log(l), phase(p), name(std::move(n)) {}
  FramePhases Phases() const override { return {phase}; }
  void RunPhase(FramePhase, App&) override { log->push_back(name); }
};

// The wait stands before the log entry, so starting the routine writes nothing. The loop has no
// end of its own: the routine lasts as long as its owner keeps it.
Routine EveryFrame(Log* log) {
  for (;;) {
    co_await WaitFrame{};
    log->push_back("routine");
  }
}
Routine AtEndOfFrame(Log* log) {
  for (;;) {
    co_await WaitEndOfFrame{};
    log->emplace_back("end-of-frame routine");  // push_back of a temporary: a false GCC 12 warning
  }
}

// The log pointer is set after AddComponent returns, so Start must not run before the scene's
// build callback has finished.
struct PhaseRecorder : Component {
  Log* log = nullptr;
  void Start() override {
    log->push_back("start");
    StartRoutine(EveryFrame(log));
    StartRoutine(AtEndOfFrame(log));
    // Repeats every two fixed steps. The frame under test is also two steps long, so one call
    // falls due in it, and the expected log holds one.
    App::Current().Invocations().InvokeRepeating(
        this, [l = log] { l->push_back("invocation"); }, 0, 2 * App::FixedStepSeconds());
    // A length of 10 is far more than the frames stepped here, so the tween is still running in
    // the frame under test.
    App::Current().Tweens().Play(this, 10, [l = log](float) { l->push_back("tween"); });
  }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late update"); }
};

struct Doomed : Component {
  Log* log = nullptr;
  void OnDestroy() override { log->push_back("destroy"); }
};

TEST(FramePhases, OneFrameRunsEveryPhaseAndPassInOrder) {
  Log log;
  App app;
  EveryPhase system;
  system.log = &log;
  app.AddSystem(&system);
  Doomed* doomed = nullptr;
  app.LoadScene([&](Scene& s) {
    s.CreateObject("recorder")->AddComponent<PhaseRecorder>()->log = &log;
    doomed = s.CreateObject("doomed")->AddComponent<Doomed>();
    doomed->log = &log;
  });
  // This frame takes the start entry out of the way. The log is then cleared, so what follows is
  // an ordinary frame.
  app.Step(App::FixedStepSeconds());
  // The second frame, once everything has started: two fixed steps, and a destruction.
  log.clear();
  // Destruction is asked for before the frame but carried out at its end: "destroy" is logged
  // after Present.
  app.GetScene().Destroy(doomed->Object());
  app.Step(App::FixedStepSeconds() * 2);
  EXPECT_EQ(log, (Log{"PlatformEvents", "Input", "InterfaceInput", "FixedStep", "FixedStep",
                      "update", "AfterUpdate", "routine", "invocation", "tween", "late update",
                      "Interface", "Draw", "end-of-frame routine", "Present", "destroy"}));
}

TEST(FramePhases, SystemsRunByPhaseWhateverOrderTheyJoinedIn) {
  Log log;
  App app;
  OnePhase draw(&log, FramePhase::Draw, "draw"), input(&log, FramePhase::Input, "input"),
      events(&log, FramePhase::PlatformEvents, "events"),
      layout(&log, FramePhase::Interface, "layout");
  // The joining order is draw, layout, input, events, almost the reverse of the expected log, so a
  // list run in joining order would fail.
  for (AppSystem* s : std::vector<AppSystem*>{&draw, &layout, &input, &events}) app.AddSystem(s);
  app.Step(0.001f);
  EXPECT_EQ(log, (Log{"events", "input", "layout", "draw"}));
}

// Checks both orders of destruction: a system that dies before its app, then an app that dies
// before its system. The app is held by pointer so that it can be ended early.
TEST(FramePhases, ASystemLeavesItsAppWhenDestroyedAndAnAppItsSystems) {
  Log log;
  auto app = std::make_unique<App>();
  {
    OnePhase gone(&log, FramePhase::Draw, "gone");
    app->AddSystem(&gone);
    EXPECT_EQ(gone.JoinedApp(), app.get());
  }
  app->Step(0.001f);
  EXPECT_TRUE(log.empty()) << "a destroyed system is not called";
  OnePhase outlives(&log, FramePhase::Draw, "outlives");
  app->AddSystem(&outlives);
  app.reset();
  EXPECT_EQ(outlives.JoinedApp(), nullptr) << "the app let go of it; its destructor is safe";
}

TEST(FramePhases, TheStepCapDropsTheBacklogOfASlowFrame) {
  App::Options o;
  o.maxFixedStepsPerFrame = 3;
  App app(o);
  Log log;
  OnePhase steps(&log, FramePhase::FixedStep, "step");
  app.AddSystem(&steps);
  // With a cap of 3, 3 of the 16 steps run and 13 are lost. Were they carried over, the next frame
  // would hit the cap again and report 3 instead of 1.
  app.Step(FrameClock::kMaxFrameTime);  // 16 steps' worth
  EXPECT_EQ(app.FixedStepsLastFrame(), 3);
  EXPECT_EQ(log.size(), 3u);
  // The rest is dropped, not carried: the next short frame steps once, not a backlog.
  app.Step(App::FixedStepSeconds());
  EXPECT_EQ(app.FixedStepsLastFrame(), 1);
}

}  // namespace
