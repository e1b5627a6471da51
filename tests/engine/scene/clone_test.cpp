/*
 * Checks that cloning an object copies its components' current values, repoints references inside
 * the copied hierarchy and leaves those that lead out of it. The small component types only hold
 * state to inspect: each test builds a scene through LoadScene, clones a template from it, then
 * compares the copy with the template. Further tests cover handles after destruction, world and
 * local transforms, and a clone made from inside OnCreate. Notifications are held back until the
 * build function returns, so the tests can fill in fields there before OnCreate reads them.
 */
#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/scene/clone_map.h"

namespace {
using namespace engine;

// Holds one reference inside its own hierarchy and one outside it.
struct Wiring : Component {
  int value = 0;
  GameObject* inside = nullptr;
  Handle<Component> insideComponent;
  GameObject* outside = nullptr;
  // Lives in the component, so a clone starts with the template's count and adds its own OnCreate
  // to it.
  int created = 0;
  void OnCreate() override { ++created; }
  // Gets the map from template objects to their copies. A reference not passed to Remap would keep
  // the template's address; one whose target was not copied, such as outside, comes back
  // unchanged.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(inside);
    map.Remap(insideComponent);
    map.Remap(outside);
  }
};
struct Marker : Component {
  int tag = 0;
};
struct SpecialMarker : Marker {};
// Final, so no lookup can reach it through a derived type: only the exact match finds it.
struct Sealed final : Component {};

TEST(Clone, CopiesValuesAndRepointsInternalReferences) {
  App app;
  GameObject* templ = nullptr;
  GameObject* world = nullptr;
  app.LoadScene([&](Scene& s) {
    world = s.CreateObject("world");
    templ = s.CreateObject("template");
    GameObject* child = s.CreateObject("child", templ);
    child->GetTransform().SetLocalPosition({1, 2, 3});
    auto* marker = child->AddComponent<Marker>();
    marker->tag = 7;
    auto* w = templ->AddComponent<Wiring>();
    w->inside = child;
    // The marker sits on the child and this handle on the root, so the remapping has to cross from
    // one object to another.
    w->insideComponent = marker;
    w->outside = world;
  });
  templ->GetComponent<Wiring>()->value = 42;  // a value changed at run time is copied too

  GameObject* copy = app.GetScene().Clone(*templ);
  auto* w = copy->GetComponent<Wiring>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->value, 42);
  // Fatal on failure, because the next line indexes the first child.
  ASSERT_EQ(copy->Children().size(), 1u);
  GameObject* copiedChild = copy->Children()[0];
  EXPECT_EQ(w->inside, copiedChild) << "must not point into the template";
  EXPECT_EQ(w->insideComponent.Get(), copiedChild->GetComponent<Marker>());
  EXPECT_EQ(copiedChild->GetComponent<Marker>()->tag, 7);
  EXPECT_EQ(w->outside, world) << "references outside the copy stay";
  EXPECT_EQ(copiedChild->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  // The template woke once, so it holds 1. The copy takes that 1 and its own OnCreate makes it 2.
  EXPECT_EQ(w->created, templ->GetComponent<Wiring>()->created + 1)
      << "the copy starts from the template's values and gets its own creation notification";
  // Remapping must write to the copy's fields only; the template still points at its own child.
  EXPECT_EQ(templ->GetComponent<Wiring>()->inside, templ->Children()[0]);
}

// GetComponent matches the exact type by a key each component carries from AddComponent: a copy
// must carry it too, or a final type (matched by nothing else) is lost on the copy.
TEST(Clone, CopiesAreFoundByTheirOwnTypeAndByTheirBases) {
  App app;
  GameObject* templ = nullptr;
  app.LoadScene([&](Scene& s) {
    templ = s.CreateObject("template");
    templ->AddComponent<SpecialMarker>()->tag = 3;
    templ->AddComponent<Sealed>();
  });
  GameObject* copy = app.GetScene().Clone(*templ);
  // The template goes through the same checks as the copy, so a failure on both points at the
  // lookup and a failure on the copy alone at the cloning.
  for (const GameObject* o : {templ, copy}) {
    ASSERT_NE(o->GetComponent<Sealed>(), nullptr) << o->Name();
    ASSERT_NE(o->GetComponent<SpecialMarker>(), nullptr) << o->Name();
    // There is no plain Marker on the object, so the lookup by base has to return the
    // SpecialMarker itself.
    EXPECT_EQ(o->GetComponent<Marker>(), o->GetComponent<SpecialMarker>()) << o->Name();
    EXPECT_EQ(o->GetComponent<Marker>()->tag, 3) << o->Name();
    EXPECT_EQ(o->GetComponentInChildren<Sealed>(), o->GetComponent<Sealed>()) << o->Name();
  }
  EXPECT_NE(copy->GetComponent<Sealed>(), templ->GetComponent<Sealed>());
  EXPECT_EQ(app.GetScene().FindObjectsOfType<Sealed>().size(), 2u);
  EXPECT_EQ(app.GetScene().FindObjectOfType<Sealed>(), templ->GetComponent<Sealed>());
}

TEST(Clone, InactiveTemplateGivesInactiveCopyUnderParent) {
  App app;
  GameObject* templ = nullptr;
  GameObject* parent = nullptr;
  app.LoadScene([&](Scene& s) {
    templ = s.CreateObject("template");
    templ->AddComponent<Wiring>();
    // Switched off while the build still holds notifications, so the template's count stays 0 and
    // the copy's 0 is not hiding an earlier OnCreate.
    templ->SetActive(false);
    parent = s.CreateObject("parent");
  });
  // The parent is active, so only the copied inactive flag keeps the copy asleep.
  GameObject* copy = app.GetScene().Clone(*templ, parent);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->GetComponent<Wiring>()->created, 0) << "created on first activation";
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Wiring>()->created, 1);
}

TEST(Handle, ReadsNoneOnceTargetIsFreedAndNeverAliasesARecycledSlot) {
  App app;
  Handle<GameObject> h;
  app.LoadScene([&](Scene& s) { h = s.CreateObject("a"); });
  ASSERT_TRUE(h);
  app.GetScene().Destroy(h.Get());
  EXPECT_TRUE(h) << "destruction is deferred to the end of the frame";
  app.Step(0.02f);
  EXPECT_FALSE(h);
  // If it does take the slot, a handle that remembered only the slot would now resolve to "b". The
  // checks below hold whether or not the slot is reused.
  GameObject* reuse = app.GetScene().CreateObject("b");  // likely takes the freed slot
  EXPECT_FALSE(h);
  EXPECT_NE(h.Get(), reuse);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  App app;
  GameObject *parent = nullptr, *child = nullptr;
  app.LoadScene([&](Scene& s) {
    parent = s.CreateObject("p");
    child = s.CreateObject("c", parent);
  });
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // moved to (10, 2, 0).
  const Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // Sets a world position, so the local one is solved back through the parent: (-10, 0, 0) turned
  // by -90 degrees is (0, 10, 0), and halved by the scale it is (0, 5, 0).
  child->GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(child->GetTransform().Position()), 0, 1e-5);

  // Re-parenting keeps the world placement.
  child->SetParent(nullptr);
  EXPECT_NEAR(glm::length(child->GetTransform().Position()), 0, 1e-5);
  // The parent's scale of 2 has to move into the child's own, or the child would shrink when
  // detached.
  EXPECT_NEAR(child->GetTransform().LocalScale().x, 2, 1e-5);
}

TEST(Transform, EulerDegreesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 45, 0}, {30, 60, 90}, {10, 200, 350}, {0, 0, 270}};
  for (const Vec3& e : cases) {
    const Quat q = QuatFromEulerDegrees(e);
    // Compares rotations and not angles, since different angle triples can give the same rotation.
    const Quat back = QuatFromEulerDegrees(EulerDegreesFromQuat(q));
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1, 1e-5) << e.x << "," << e.y << "," << e.z;
  }
  // Z, then X, then Y: a yaw of 90 turns +z into +x.
  const Vec3 f = QuatFromEulerDegrees({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1, 1e-5);
}

}  // namespace

namespace {
using namespace engine;

// A clone made from OnCreate while a scene wakes up must not wake the scene's later components
// ahead of their turn.
struct Order : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  const GameObject* cloneOnCreate = nullptr;
  void OnCreate() override {
    log->push_back(tag);
    if (cloneOnCreate) {
      const GameObject* templ = cloneOnCreate;
      // Cleared before the call, so this component makes at most one clone whatever the call sets
      // off.
      cloneOnCreate = nullptr;
      // The copy gets no parent, so the inactive shelf does not hold it: its OnCreate runs inside
      // this call.
      GetScene().Clone(*templ);  // the copy logs its template's tag
    }
  }
};

TEST(Clone, MadeDuringWakeUpKeepsCreationOrder) {
  std::vector<std::string> log;
  App app;
  app.LoadScene([&](Scene& s) {
    auto* shelf = s.CreateObject("shelf");  // keeps the template asleep; its copies wake at once
    shelf->SetActive(false);
    auto* templ = s.CreateObject("template", shelf);
    auto* t = templ->AddComponent<Order>();
    t->log = &log;
    t->tag = "template";
    for (const char* tag : {"a", "b", "c"}) {
      auto* o = s.CreateObject(tag)->AddComponent<Order>();
      o->log = &log;
      o->tag = tag;
      // Only the first to wake clones, while "b" and "c" are still waiting for their turn.
      if (std::string(tag) == "a") o->cloneOnCreate = templ;
    }
  });
  // "a" logs itself and then its clone logs "template" before the call returns. A clone that woke
  // everything pending would bring "b" and "c" in before their turn. The template under the shelf
  // never wakes, so its tag appears once.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "template", "b", "c"}));
}
}  // namespace
