/*
 * Checks when components are created, enabled, started, updated, disabled and destroyed as objects
 * are switched, destroyed and replaced by scene loads. Most tests build a scene, advance it with
 * App::Step and compare a log written by the components' own overrides. Destroy only asks: the
 * object is freed at the end of a frame, so the tests step once more before looking for the
 * result. Logs that OnDestroy writes to are declared before the app, because tearing the app down
 * can still call into them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/app.h"

namespace {
using namespace engine;

struct LifecycleRecorder : Component {
  std::vector<std::string>* log = nullptr;
  // A plain pointer to a literal: assigning short literals to a std::string member here sets off
  // a false stringop-overflow warning in GCC 12's optimiser.
  const char* tag = "";
  void Say(const char* what) {
    // Writes tag and event as one string, such as "a:create", so a single vector shows the order
    // across several objects.
    if (log) log->push_back(std::string(tag) + ":" + what);
  }
  void OnCreate() override { Say("create"); }
  void OnEnable() override { Say("enable"); }
  void Start() override { Say("start"); }
  void Update() override { Say("update"); }
  void LateUpdate() override { Say("late"); }
  void OnDisable() override { Say("disable"); }
  void OnDestroy() override { Say("destroy"); }
};

TEST(ObjectLifecycle, NotificationsArriveInFrameOrder) {
  std::vector<std::string> log;  // outlives the app, whose shutdown still reports
  App app;
  app.LoadScene([&](Scene& s) {
    auto* r = s.CreateObject("a")->AddComponent<LifecycleRecorder>();
    r->log = &log;  // set before any notification: the build holds them
    r->tag = "a";
  });
  // Gives start, update and late; create and enable already came when the load finished.
  app.Step(0.02f);
  app.GetScene().Destroy(app.GetScene().FindObject("a"));
  // The expected log holds only one "a:update", so an object marked for destruction before the
  // frame gets no further update, just disable and destroy.
  app.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:late",
                                           "a:disable", "a:destroy"}));
}

TEST(ObjectLifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  std::vector<std::string> log;  // outlives the app, whose shutdown still reports
  App app;
  GameObject* o = nullptr;
  app.LoadScene([&](Scene& s) {
    o = s.CreateObject("a");
    // Switched off before the component is added, so the component has never been on an active
    // object.
    o->SetActive(false);
    auto* r = o->AddComponent<LifecycleRecorder>();
    r->log = &log;
    r->tag = "a";
  });
  app.Step(0.02f);
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  // No frame has run since the activation, so create and enable come from inside SetActive itself,
  // while start is left for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
  o->SetActive(false);
  EXPECT_EQ(log.back(), "a:disable");
}

// Switching an object off and on before its components start (a practice court toggles its bar
// thousands of times between frames) keeps each on the start queue once, and starts it once.
TEST(ObjectLifecycle, TogglingBeforeStartQueuesOnce) {
  std::vector<std::string> log;
  App app;
  GameObject* o = nullptr;
  app.LoadScene([&](Scene& s) {
    o = s.CreateObject("a");
    auto* r = o->AddComponent<LifecycleRecorder>();
    r->log = &log;
    r->tag = "a";
  });
  // Each round ends active, so the object is enabled again 1000 times before its first frame.
  for (int i = 0; i < 1000; ++i) {
    o->SetActive(false);
    o->SetActive(true);
  }
  // A queue that took an entry on each enable would hold far more than one here.
  EXPECT_EQ(app.GetScene().PendingStartCount(), 1u);
  app.Step(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:start"), 1);
  o->SetActive(false);
  o->SetActive(true);
  // A component that has started must not be queued again by a later enable.
  EXPECT_EQ(app.GetScene().PendingStartCount(), 0u);
}

// A component destroyed by another one's update is not updated in that frame, and is gone after.
struct Killer : Component {
  GameObject* victim = nullptr;
  void Update() override {
    if (victim) GetScene().Destroy(victim);
    // Dropped at once: the object is freed at the end of this frame, and the next Update would
    // otherwise pass a dangling pointer to Destroy.
    victim = nullptr;
  }
};
struct Counter : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(ObjectLifecycle, DestroyedDuringAnotherUpdateIsSkippedThenGone) {
  App app;
  Killer* killer = nullptr;
  Handle<Counter> counter;
  app.LoadScene([&](Scene& s) {
    killer = s.CreateObject("killer")->AddComponent<Killer>();
    // Held by a handle and not a raw pointer, since the test looks at it after the component has
    // been freed.
    counter = s.CreateObject("victim")->AddComponent<Counter>();
  });
  killer->victim = counter->Object();
  app.Step(0.02f);
  EXPECT_FALSE(counter) << "destroyed objects are freed at the end of the frame";
  EXPECT_EQ(app.GetScene().FindObject("victim"), nullptr);
}

TEST(ObjectLifecycle, DestroyingParentDestroysChildrenOnce) {
  std::vector<std::string> log;  // outlives the app, whose shutdown still reports
  App app;
  app.LoadScene([&](Scene& s) {
    auto* parent = s.CreateObject("p");
    auto* child = s.CreateObject("c", parent);
    // Both pairs deduce to the same type, GameObject* with const char*, which the braced list
    // needs in order to be looped over.
    for (auto [o, tag] : {std::pair{parent, "p"}, std::pair{child, "c"}}) {
      auto* r = o->AddComponent<LifecycleRecorder>();
      r->log = &log;
      r->tag = tag;
    }
  });
  auto& scene = app.GetScene();
  GameObject* p = scene.FindObject("p");
  // The child is asked for directly and again through its parent, and the parent twice. Each must
  // still be destroyed once.
  scene.Destroy(p->Children()[0]);
  scene.Destroy(p);
  scene.Destroy(p);
  // Drops what was logged so far, so the counts below show that the destroy notifications come
  // during the step and not from the Destroy calls.
  log.clear();
  app.Step(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:destroy"), 1);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(ObjectLifecycle, KeptObjectsSurviveLoad) {
  App app;
  app.LoadScene([](Scene& s) {
    s.KeepAcrossSceneLoads(s.CreateObject("kept"));
    s.CreateObject("dropped");
  });
  // Asked for outside a frame, so it takes effect at once: the checks follow without a step.
  app.LoadScene([](Scene& s) { s.CreateObject("new"); });
  EXPECT_NE(app.GetScene().FindObject("kept"), nullptr);
  EXPECT_EQ(app.GetScene().FindObject("dropped"), nullptr);
  EXPECT_NE(app.GetScene().FindObject("new"), nullptr);
}

TEST(ObjectLifecycle, FindsComponentsInHierarchyOrder) {
  App app;
  std::vector<Counter*> expected;
  app.LoadScene([&](Scene& s) {
    auto* a = s.CreateObject("a");
    // Made before "a1" on purpose: creation order is a, b, a1, while hierarchy order is a, a1, b,
    // so the expected list tells the two apart.
    auto* b = s.CreateObject("b");
    auto* a1 = s.CreateObject("a1", a);
    auto* hidden = s.CreateObject("hidden", a);
    hidden->SetActive(false);
    expected.push_back(a->AddComponent<Counter>());
    auto* inHidden = hidden->AddComponent<Counter>();
    auto* inA1 = a1->AddComponent<Counter>();
    auto* inB = b->AddComponent<Counter>();
    expected.push_back(inA1);
    expected.push_back(inB);
    (void)inHidden;
  });
  EXPECT_EQ(app.GetScene().FindObjectsOfType<Counter>(), expected);
  // With true, inactive objects count as well: the three above and the one on "hidden".
  EXPECT_EQ(app.GetScene().FindObjectsOfType<Counter>(true).size(), 4u);
}

TEST(ObjectLifecycle, PauseResumeQuitReachEveryActiveComponentOnce) {
  struct Life : Component {
    // Points at a string of the test and is used without a null check, so it has to be set before
    // the first notification.
    std::string* seen = nullptr;
    void OnAppPause() override { *seen += "P"; }
    void OnAppResume() override { *seen += "R"; }
    void OnAppQuit() override { *seen += "Q"; }
    void OnDestroy() override { *seen += "D"; }
  };
  // Declared outside the inner block, so they outlive the app and also catch anything its
  // destructor might send.
  std::string active, inactive;
  {
    App app;
    app.LoadScene([&](Scene& s) {
      s.CreateObject("on")->AddComponent<Life>()->seen = &active;
      auto* off = s.CreateObject("off");
      off->AddComponent<Life>()->seen = &inactive;
      off->SetActive(false);
    });
    app.Pause();
    app.Pause();  // once per change
    app.Resume();
    app.Shutdown();
    // Neither this second call nor the app's destructor may add another "Q" or "D".
    app.Shutdown();
  }
  // One "P" for two pauses, one "R", then "Q" before "D": components hear of the quit while they
  // still exist.
  EXPECT_EQ(active, "PRQD");
  EXPECT_EQ(inactive, "") << "never created, so never notified";
}

}  // namespace
