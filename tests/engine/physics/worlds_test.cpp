// A world per scene: a scratch scene simulates beside the app's own without either seeing the
// other; and the events of a step come in an order fixed by creation, not by memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

Rigidbody* BallIn(Scene& s, Vec3 at) {
  GameObject* o = s.CreateObject("ball");
  o->GetTransform().SetLocalPosition(at);
  o->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* r = o->AddComponent<Rigidbody>();
  r->SetConstraints(kFreezePositionZ);
  return r;
}

TEST(PhysicsWorlds, AScratchSceneStepsBesideTheAppsOwnWithItsOwnGravityAndLayers) {
  PhysicsScene game({0, -10, 0});
  Rigidbody* gameBall = game.Ball({0, 0, 0}, 0.5f);
  game.Box({0, -3, 0}, {10, 1, 10});  // only the game has a floor

  Scene scratch;
  PhysicsWorld scratchWorld(scratch);
  scratchWorld.Layers() = game.physics.Layers();
  scratchWorld.SetGravity({0, -40, 0});
  const int ghost = scratchWorld.Layers().Add("Ghost");
  scratch.BeginBuild();
  Rigidbody* scratchBall = BallIn(scratch, {0, 0, 0});
  scratch.EndBuild();

  for (int i = 0; i < 25; ++i) {
    game.Run(1);
    scratchWorld.FixedStep(kStep);
  }
  const float t = 25 * kStep;
  EXPECT_NEAR(PhysicsScene::PositionOf(scratchBall).y, -0.5f * 40 * t * t, 0.6f)
      << "the scratch ball falls by its own world's gravity, through the game's floor";
  EXPECT_GT(PhysicsScene::PositionOf(gameBall).y, -2.6f) << "the game ball lands on its floor";
  EXPECT_EQ(game.physics.Layers().NameToLayer("Ghost"), -1) << "the copy is the scratch's own";
  EXPECT_EQ(scratchWorld.Layers().LayerToName(ghost), "Ghost");
  EXPECT_EQ(PhysicsWorld::Of(scratch), &scratchWorld);
  EXPECT_EQ(PhysicsWorld::Of(game.scene()), &game.physics);

  RaycastHit hit;
  ASSERT_TRUE(scratchWorld.Raycast({0, 20, 0}, {0, -1, 0}, 100, &hit));
  EXPECT_EQ(hit.collider, scratchBall->Object()->GetComponent<SphereCollider>());
  scratch.DestroyAll();
}

// Which triggers a ball entered in one step, in delivery order.
struct Order : Component {
  std::vector<std::string>* names = nullptr;
  void OnTriggerEnter(Collider& other) override { names->push_back(other.Object()->Name()); }
};

std::vector<std::string> EntryOrder(bool churnFirst) {
  PhysicsScene s({0, 0, 0});
  std::vector<std::unique_ptr<char[]>> padding;
  if (churnFirst) {
    // An unrelated object made and destroyed first, and the heap stirred, so the colliders
    // below live at other addresses than in the plain run.
    GameObject* junk = s.scene().CreateObject("junk");
    junk->AddComponent<BoxCollider>();
    s.Run(1);
    s.scene().Destroy(junk);
    s.Run(1);
    for (int i = 0; i < 64; ++i) padding.emplace_back(new char[size_t(48 + i * 16)]);
  }
  std::vector<std::string> names;
  Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f);
  ball->Object()->AddComponent<Order>()->names = &names;
  for (int i = 0; i < 6; ++i) {
    BoxCollider* gate = s.Box({0, 0, 0}, {1 + 0.1f * float(i), 1, 1});
    gate->SetTrigger(true);
    gate->Object()->SetName("gate " + std::to_string(i));
    if (churnFirst && i % 2 == 0) padding.emplace_back(new char[size_t(200 + i * 40)]);
  }
  s.Run(3);
  return names;
}

TEST(PhysicsWorlds, EventsOfAStepComeInCreationOrderWhateverWasMadeBefore) {
  const std::vector<std::string> plain = EntryOrder(false);
  ASSERT_EQ(plain.size(), 6u);
  EXPECT_EQ(plain,
            (std::vector<std::string>{"gate 0", "gate 1", "gate 2", "gate 3", "gate 4", "gate 5"}));
  EXPECT_EQ(EntryOrder(true), plain);
}

}  // namespace
}  // namespace physics_test
