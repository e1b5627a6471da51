// The Update and LateUpdate passes walk only the components whose type overrides the call. These
// check that the narrower walk keeps what the whole list gave: creation order across types, the
// snapshot taken at the pass's start, and the bookkeeping across clones and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/app.h"

namespace {
using namespace engine;

std::vector<std::string> calls;

struct Updates : Component {
  const char* tag = "";
  void Update() override { calls.push_back(std::string(tag) + ":update"); }
};
struct UpdatesLate : Component {
  const char* tag = "";
  void LateUpdate() override { calls.push_back(std::string(tag) + ":late"); }
};
struct Both : Updates {
  void LateUpdate() override { calls.push_back(std::string(tag) + ":late"); }
};
// Overrides neither itself: its base's Update must still be called.
struct DerivedOfUpdates final : Updates {};
struct Quiet : Component {};

// Does one thing to another component from its own Update.
struct Actor : Component {
  enum class Act { None, Enable, Disable, Destroy, Create } act = Act::None;
  Component* target = nullptr;
  void Update() override {
    calls.push_back("actor:update");
    switch (act) {
      case Act::Enable:
        target->SetEnabled(true);
        break;
      case Act::Disable:
        target->SetEnabled(false);
        break;
      case Act::Destroy:
        GetScene().Destroy(target->Object());
        break;
      case Act::Create:
        GetScene().CreateObject("made")->AddComponent<Updates>()->tag = "made";
        break;
      case Act::None:
        break;
    }
    act = Act::None;
  }
};

template <class T>
T* Add(Scene& s, const char* tag) {
  T* c = s.CreateObject(tag)->AddComponent<T>();
  c->tag = tag;
  return c;
}

class UpdatePass : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void Frame() {
    calls.clear();
    app.Step(0.02f);
  }
  App app;
};

TEST_F(UpdatePass, OnlyUpdatingTypesAreCalledInCreationOrder) {
  app.LoadScene([](Scene& s) {
    Add<UpdatesLate>(s, "a");
    s.CreateObject("q")->AddComponent<Quiet>();
    Add<Both>(s, "b");
    Add<DerivedOfUpdates>(s, "c");
    Add<Updates>(s, "d");
  });
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"b:update", "c:update", "d:update", "a:late", "b:late"}));
}

struct PassCase {
  const char* name;
  Actor::Act act;
  bool targetStartsEnabled;
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeDuringPass : public UpdatePass, public ::testing::WithParamInterface<PassCase> {};

// The actor is made first, so it acts before the target's turn in the same pass.
TEST_P(ChangeDuringPass, IsSeenAsWithTheWholeList) {
  const PassCase& c = GetParam();
  app.LoadScene([](Scene& s) {
    s.CreateObject("actor")->AddComponent<Actor>();
    Add<Updates>(s, "t");
  });
  auto* actor = app.GetScene().FindObjectOfType<Actor>();
  auto* target = app.GetScene().FindObjectOfType<Updates>(true);
  Frame();  // both started
  target->SetEnabled(c.targetStartsEnabled);
  actor->act = c.act;
  actor->target = target;
  Frame();
  EXPECT_EQ(calls, c.firstFrame);
  Frame();
  EXPECT_EQ(calls, c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, ChangeDuringPass,
    ::testing::Values(
        // Enabled before its turn: updated in the same pass, as it was in the snapshot.
        PassCase{"Enabled",
                 Actor::Act::Enable,
                 false,
                 {"actor:update", "t:update"},
                 {"actor:update", "t:update"}},
        PassCase{"Disabled", Actor::Act::Disable, true, {"actor:update"}, {"actor:update"}},
        PassCase{"Destroyed", Actor::Act::Destroy, true, {"actor:update"}, {"actor:update"}},
        // Made during the pass: it starts and updates from the next frame.
        PassCase{"Created",
                 Actor::Act::Create,
                 true,
                 {"actor:update", "t:update"},
                 {"actor:update", "t:update", "made:update"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdatePass, ClonesUpdateAndSurvivorsKeepTheirOrderAfterDestruction) {
  GameObject* original = nullptr;
  app.LoadScene([&](Scene& s) {
    Add<Updates>(s, "first");
    original = Add<Both>(s, "template")->Object();
    Add<Updates>(s, "last");
  });
  Scene& scene = app.GetScene();
  GameObject* copy = scene.Clone(*original);
  copy->GetComponent<Both>()->tag = "copy";
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:update", "template:update", "last:update",
                                             "copy:update", "template:late", "copy:late"}));
  scene.Destroy(scene.FindObject("first"));
  scene.Destroy(original);
  Frame();  // destroyed at its end: the lists are compacted
  Add<Updates>(scene, "new");
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"last:update", "copy:update", "new:update", "copy:late"}));
  // A component destroyed on its own, its object staying.
  scene.Destroy(copy->GetComponent<Both>());
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"last:update", "new:update"}));
}

}  // namespace
