/*
 * Pins down how a singleton class finds, creates and gives up its one instance. Instance() uses an
 * active component placed in the scene, creates a kept object when there is none, and after that
 * instance is destroyed answers none until a reset. This state belongs to the class and outlives
 * an App, so the tests reset it before they start. The exact log messages are checked along with
 * the pointers.
 */
#include "src/core/my_singleton.h"

#include <gtest/gtest.h>

#include "engine/platform/app.h"

namespace {
using engine::App;
using engine::Log;
using engine::LogLevel;
using engine::Scene;

class Alpha : public MySingleton<Alpha> {
 public:
  int calls = 0;
  void Touch() { ++calls; }
};
class Beta : public MySingleton<Beta> {};

const std::string kDuplicate =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the scene might fix it.";
const std::string kAlphaGone =
    "[Singleton] Instance 'Alpha' already destroyed on application quit. Won't create again - "
    "returning null.";

class SingletonTest : public ::testing::Test {
 protected:
  // An Alpha destroyed in an earlier test would otherwise make Instance() answer none here.
  void SetUp() override {
    Alpha::ResetForTesting();
    Beta::ResetForTesting();
    Log::Clear();
  }
  App app;
};

TEST_F(SingletonTest, FindsThePlacedComponentSilently) {
  Alpha* placed = nullptr;
  app.LoadScene([&](Scene& s) { placed = s.CreateObject("hub")->AddComponent<Alpha>(); });
  EXPECT_EQ(Alpha::Instance().Get(), placed);
  EXPECT_EQ(Alpha::Instance().Get(), placed);
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(SingletonTest, CreatesOneKeptAcrossLoadsWhenNonePlaced) {
  auto first = Alpha::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Object()->Name(), "(singleton) Alpha");
  EXPECT_EQ(Log::Count(LogLevel::Info,
                       "[Singleton] An instance of Alpha is needed in the scene, so '(singleton) "
                       "Alpha (GameObject)' was created with KeepAcrossSceneLoads."),
            1);
  app.LoadScene([](Scene&) {});
  EXPECT_EQ(Alpha::Instance().Get(), first.Get());
  // Still the one entry from the creation, so the scene load did not lead to a second instance.
  EXPECT_EQ(Log::Entries().size(), 1u);
}

TEST_F(SingletonTest, DuplicatesAreReportedOnceAndOneIsUsed) {
  Alpha *a = nullptr, *b = nullptr;
  app.LoadScene([&](Scene& s) {
    a = s.CreateObject("one")->AddComponent<Alpha>();
    b = s.CreateObject("two")->AddComponent<Alpha>();
  });
  EXPECT_EQ(Alpha::Instance().Get(), a);
  // The second call must return the same component without reporting again, hence a count of 1 for
  // two calls.
  EXPECT_EQ(Alpha::Instance().Get(), a);
  EXPECT_EQ(Log::Count(LogLevel::Error, kDuplicate), 1);
  EXPECT_NE(b->Object(), nullptr) << "the duplicate is left alive";
}

TEST_F(SingletonTest, InactiveComponentsAreNoDuplicates) {
  Alpha* active = nullptr;
  app.LoadScene([&](Scene& s) {
    // The two ways of being inactive are covered: a disabled component on an active object, and an
    // enabled component on an object switched off.
    s.CreateObject("switched off")->AddComponent<Alpha>()->SetEnabled(false);
    auto* hidden = s.CreateObject("hidden");
    hidden->AddComponent<Alpha>();
    hidden->SetActive(false);
    active = s.CreateObject("live")->AddComponent<Alpha>();
  });
  EXPECT_EQ(Alpha::Instance().Get(), active);
  EXPECT_EQ(Log::Count(LogLevel::Error, kDuplicate), 0);
}

TEST_F(SingletonTest, AfterDestructionEveryCallIsNoneAndCallsThroughItAreHarmless) {
  auto alpha = Alpha::Instance();
  auto beta = Beta::Instance();
  app.GetScene().Destroy(alpha->Object());
  // Gives the destruction a step to take effect before Instance() is asked again.
  app.Step(0.02f);

  for (int i = 0; i < 3; ++i) {
    auto none = Alpha::Instance();
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    none->Touch();  // lands on the inert stand-in
  }
  // One warning for each of the three calls, unlike the duplicate error, which is reported once.
  EXPECT_EQ(Log::Count(LogLevel::Warning, kAlphaGone), 3);
  EXPECT_EQ(app.GetScene().FindObjectsOfType<Alpha>(true).size(), 0u) << "never re-created";
  EXPECT_EQ(Beta::Instance().Get(), beta.Get()) << "other classes are untouched";
}

// A class of singleton nobody lists anywhere: the one reset of every singleton still finds it.
class Unlisted : public MySingleton<Unlisted> {};

// Works without the fixture because it needs two Apps in turn. The inner block ends the first
// before the second is made, and the reset between them lifts the destroyed state that would keep
// Instance() at none.
TEST(SingletonReset, ResettingAllForgetsEveryClassMadeSoFarListedOrNot) {
  {
    App first;
    ResetAllSingletons();
    auto gone = Unlisted::Instance();
    first.GetScene().Destroy(gone->Object());
    first.Step(0.02f);
    ASSERT_FALSE(Unlisted::Instance()) << "destroyed: none until a reset";
  }
  ResetAllSingletons();
  App second;
  auto fresh = Unlisted::Instance();
  EXPECT_TRUE(fresh) << "a new run made one of its own";
  // Shows that the new instance lives in the second App's scene and is not a leftover of the
  // first.
  EXPECT_EQ(&fresh->Object()->GetScene(), &second.GetScene());
}

}  // namespace

namespace {

// Asks for a singleton nobody asked for before, while it is being destroyed at quit.
struct AsksAtQuit : engine::Component {
  // The result is dropped on purpose: the call alone is enough to ask for a new object while the
  // scene is being taken down.
  void OnDestroy() override { Beta::Instance(); }
};

TEST_F(SingletonTest, OneFirstAskedForDuringShutdownDoesNotOutliveIt) {
  app.LoadScene([](Scene& s) { s.CreateObject("asks")->AddComponent<AsksAtQuit>(); });
  app.Step(0.02f);
  app.Shutdown();
  // Shutdown therefore has to deal with objects that appear during its own destroy calls, not just
  // those present when it began.
  EXPECT_EQ(app.GetScene().ObjectCount(), 0u) << "the singleton made at quit went with the rest";
  EXPECT_FALSE(Beta::Instance()) << "and it is not made again";
}

}  // namespace
