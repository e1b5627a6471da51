// Scene loads and teardown asked for from inside notifications: a load waits for the end of the
// frame, so nothing a pass or callback is walking is freed under it (the sanitizers catch it if
// it is), and the teardown at quit leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/platform/app.h"

namespace {
using namespace engine;

struct LoadedMarker : Component {};

// Builds exactly one object, so a count of 1 after the load shows that nothing of the old scene is
// left.
void BuildNext(Scene& s) {
  s.CreateObject("next")->AddComponent<LoadedMarker>();
}

// Asks for a load from one kind of notification, and keeps a neighbour that is walked after it.
struct Loader : Component {
  // Runs from Start and receives the loader, so each case can ask at once or arrange for the
  // request to come later from somewhere else.
  std::function<void(Loader&)> when;
  // Counts this component's updates while a load is pending. The counter belongs to the test,
  // because the component itself is freed by the load.
  int* updatesAfterRequest = nullptr;
  bool requested = false;
  void Request() {
    requested = true;
    App::Current().LoadScene(BuildNext);
  }
  void Start() override {
    if (when) when(*this);
  }
  void Update() override {
    if (updatesAfterRequest && App::Current().GetScene().LoadPending()) ++*updatesAfterRequest;
  }
};

// The first wait moves the request out of Start and into the resumption of the routine a frame
// later. The coroutine keeps only the pointer, so the loader has to be alive when it resumes.
Routine LoadLater(Loader* l) {
  co_await WaitFrame{};
  l->Request();
}

struct Case {
  const char* from;
  std::function<void(Loader&)> arrange;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.from;
}

class LoadFrom : public testing::TestWithParam<Case> {};

TEST_P(LoadFrom, TakesEffectAtTheEndOfTheFrame) {
  App app;
  Loader* first = nullptr;
  Loader* second = nullptr;
  app.LoadScene([&](Scene& s) {
    first = s.CreateObject("first")->AddComponent<Loader>();
    first->when = GetParam().arrange;
    second = s.CreateObject("second")->AddComponent<Loader>();
  });
  // The number of frames differs by case: a request from Start loads in the first frame, a routine
  // needs a later one. The limit of five ends the loop if the load never comes.
  for (int frame = 0; frame < 5 && app.GetScene().FindObject("first"); ++frame) {
    app.Step(0.02f);
    if (app.GetScene().FindObject("first")) {
      EXPECT_FALSE(app.GetScene().LoadPending()) << "nothing waits across a frame's end";
    }
  }
  EXPECT_EQ(app.GetScene().FindObject("first"), nullptr) << GetParam().from;
  EXPECT_EQ(app.GetScene().FindObject("second"), nullptr);
  ASSERT_NE(app.GetScene().FindObject("next"), nullptr);
  // Rules out leftovers that the lookups by name would miss.
  EXPECT_EQ(app.GetScene().ObjectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Notifications, LoadFrom,
                         testing::Values(Case{"start", [](Loader& l) { l.Request(); }},
                                         Case{"a routine",
                                              [](Loader& l) { l.StartRoutine(LoadLater(&l)); }},
                                         Case{"an invocation",
                                              [](Loader& l) {
                                                // The delay of 0.01 is shorter than the 0.02 step,
                                                // so it runs out within one frame's time. Capturing
                                                // l by reference is fine after this lambda returns,
                                                // since it refers to the component and not to the
                                                // parameter.
                                                App::Current().Invocations().Invoke(
                                                    &l, [&l] { l.Request(); }, 0.01f);
                                              }},
                                         Case{"a tween's completion",
                                              [](Loader& l) {
                                                // The per-step function does nothing, as only the
                                                // completion callback matters here.
                                                App::Current().Tweens().Play(
                                                    &l, 0.01f, [](float) {}, [&l] { l.Request(); });
                                              }}),
                         [](const testing::TestParamInfo<Case>& info) {
                           // GoogleTest does not accept spaces or apostrophes in test names, so "a
                           // tween's completion" becomes "atweenscompletion".
                           std::string n = info.param.from;
                           std::erase(n, ' ');
                           std::erase(n, '\'');
                           return n;
                         });

TEST(SafeLoad, TheRestOfTheFrameStillRunsOnTheOldObjects) {
  App app;
  int updates = 0;
  app.LoadScene([&](Scene& s) {
    s.CreateObject("first")->AddComponent<Loader>()->when = [](Loader& l) { l.Request(); };
    s.CreateObject("second")->AddComponent<Loader>()->updatesAfterRequest = &updates;
  });
  app.Step(0.02f);
  // Start of "first" asks, then Update of "second" in the same frame sees the load pending and
  // counts 1. The load then frees both, so the count cannot grow further.
  EXPECT_EQ(updates, 1) << "the load asked for in the first Start let the second one update";
  EXPECT_NE(app.GetScene().FindObject("next"), nullptr);
}

struct LoadsWhenCreated : Component {
  // Runs while LoadScene is still waking the new scene, so the request comes from inside a running
  // load. Carrying it out there would free the component whose OnCreate is on the stack.
  void OnCreate() override { GetScene().Load(BuildNext); }
};

TEST(SafeLoad, ALoadAskedForWhileLoadingWaitsForTheFrameEnd) {
  App app;
  app.LoadScene([](Scene& s) { s.CreateObject("first")->AddComponent<LoadsWhenCreated>(); });
  EXPECT_NE(app.GetScene().FindObject("first"), nullptr) << "the running load finished";
  // The nested request outlives the LoadScene call that it was made in and is carried out by the
  // step below.
  EXPECT_TRUE(app.GetScene().LoadPending());
  app.Step(0.02f);
  EXPECT_EQ(app.GetScene().FindObject("first"), nullptr);
  EXPECT_NE(app.GetScene().FindObject("next"), nullptr);
}

// Made the first time it is asked for, as the game's singletons are.
struct LateService : Component {
  // Static, because the object is made and destroyed within the shutdown and the test never holds
  // a pointer to it. It keeps its value between runs in one process, so the test resets it first.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
struct AsksWhileDying : Component {
  void OnDestroy() override {
    // Adds an object while the scene is being torn down, so a teardown that walked only the
    // objects present at its start would leave this one behind.
    GetScene().CreateObject("late service")->AddComponent<LateService>();
  }
};

TEST(SafeShutdown, AnObjectFirstMadeWhileQuittingDoesNotOutliveTheShutdown) {
  LateService::destroyed = 0;
  App app;
  app.LoadScene([](Scene& s) { s.CreateObject("asks")->AddComponent<AsksWhileDying>(); });
  app.Step(0.02f);
  app.Shutdown();
  EXPECT_EQ(app.GetScene().ObjectCount(), 0u);
  EXPECT_EQ(LateService::destroyed, 1) << "it was destroyed with its notification";
}

}  // namespace
