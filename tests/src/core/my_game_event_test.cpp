/*
 * Exercises an event that calls its listeners from the last registered to the first, above all
 * while a response changes the list. Listeners are built inside LoadScene, and the order of calls
 * is read from the string to which their responses append names. The last test covers shared
 * variables, whose change notice goes out only on an explicit call.
 */
#include "src/core/my_game_event.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "src/core/my_variable.h"

namespace {
using engine::App;
using engine::GameObject;
using engine::Scene;

class GameEventTest : public ::testing::Test {
 protected:
  MyGameEvent_Listener* AddListener(Scene& s, const std::string& name) {
    auto* l = s.CreateObject(name)->AddComponent<MyGameEvent_Listener>();
    // The event is assigned after AddComponent has returned, so registration has to come later
    // still; the tests count on it being done once LoadScene returns.
    l->Event = &event;
    l->Response.push_back([this, name] { heard += name; });
    return l;
  }
  // The event and what it records outlive the scene, as an asset does.
  MyGameEvent event;
  std::string heard;
  App app;
};

TEST_F(GameEventTest, RaiseCallsListenersLastRegisteredFirst) {
  app.LoadScene([&](Scene& s) {
    AddListener(s, "A");
    AddListener(s, "B");
    AddListener(s, "C");
  });
  EXPECT_EQ(event.MyListenerNames(), (std::vector<std::string>{"A", "B", "C"}));
  event.Raise();
  EXPECT_EQ(heard, "CBA");
}

TEST_F(GameEventTest, ListenerThatSwitchesItselfOffDuringRaiseLeavesOthersCalledOnce) {
  app.LoadScene([&](Scene& s) {
    AddListener(s, "A");
    auto* b = AddListener(s, "B");
    // Runs after the response that records the name, so B is still heard in this raise. If B
    // leaves the list, only C, already called, moves down an index, and A stays at 0.
    b->Response.push_back([b] { b->Object()->SetActive(false); });
    AddListener(s, "C");
  });
  event.Raise();
  EXPECT_EQ(heard, "CBA");
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, "CA") << "a disabled listener does not react";
}

TEST_F(GameEventTest, RegisteredTwiceReactsTwice) {
  app.LoadScene([&](Scene& s) { AddListener(s, "A"); });
  event.RegisterListener(event.listeners.front());
  event.Raise();
  EXPECT_EQ(heard, "AA");
  // Takes out one of the two entries for the same listener, so one reaction is left.
  event.UnregisterListener(event.listeners.front());
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, "A");
}

TEST_F(GameEventTest, ListenerOfNoneIsRefusedWithAWarning) {
  app.LoadScene([&](Scene& s) { AddListener(s, "A"); });
  engine::Log::Clear();
  event.RegisterListener(nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "GAME EVENT: LISTENER OF NONE REFUSED"),
            1);
  event.Raise();
  EXPECT_EQ(heard, "A");
}

TEST_F(GameEventTest, ResponseRemovingEntriesBelowNeverReadsPastTheEnd) {
  app.LoadScene([&](Scene& s) {
    AddListener(s, "A");
    AddListener(s, "B");
    auto* c = AddListener(s, "C");
    // C is called first, from index 2. The list is then empty, so going on to index 1 would read
    // past its end.
    c->Response.push_back([this] { event.listeners.clear(); });
  });
  event.Raise();  // must not touch the cleared entries
  EXPECT_EQ(heard, "C");
}

TEST(SharedVariable, ToggleAndDirectWritesRaiseNothing) {
  int changes = 0;
  const auto id = MyVariable::OnMyValueChanged().Add([&](MyVariable*) { ++changes; });
  auto flag = MyVariable_Bool::CreateInstance(true);
  flag->MyToggle();
  EXPECT_FALSE(flag->Value);
  flag->Value = true;
  EXPECT_EQ(changes, 0);
  flag->MyValueChanged();
  EXPECT_EQ(changes, 1);
  // The notice is shared by all variables and the callback refers to a local of this test, so it
  // must not stay registered.
  MyVariable::OnMyValueChanged().Remove(id);
  EXPECT_EQ(MyVariable::OnMyValueChanged().Count(), 1u) << "the do-nothing listener stays";
  EXPECT_FALSE(MyVariable_String::CreateInstance(std::nullopt)->Value.has_value());
  EXPECT_EQ(*MyVariable_String::CreateInstance("hi")->Value, "hi");
}

}  // namespace
