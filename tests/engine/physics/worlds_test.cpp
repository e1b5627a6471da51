// A world per scene: a scratch scene simulates beside the app's own without either seeing the
// other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/app.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

// The test calls this between BeginBuild and EndBuild of the scene it is given. Freezing z keeps
// the fall in one plane.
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
  // The assignment copies the game's layers, so it has to come before Ghost is added: done
  // afterwards, it would overwrite the new layer.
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
  // Half g t squared holds for continuous time, while the world moves in whole steps, hence the
  // wide tolerance.
  EXPECT_NEAR(PhysicsScene::PositionOf(scratchBall).y, -0.5f * 40 * t * t, 0.6f)
      << "the scratch ball falls by its own world's gravity, through the game's floor";
  EXPECT_GT(PhysicsScene::PositionOf(gameBall).y, -2.6f) << "the game ball lands on its floor";
  EXPECT_EQ(game.physics.Layers().NameToLayer("Ghost"), -1) << "the copy is the scratch's own";
  EXPECT_EQ(scratchWorld.Layers().LayerToName(ghost), "Ghost");
  EXPECT_EQ(PhysicsWorld::Of(scratch), &scratchWorld);
  EXPECT_EQ(PhysicsWorld::Of(game.scene()), &game.physics);

  RaycastHit hit;
  // The game's ball hangs higher on this same line, so a query that reached into the other world
  // would meet it first.
  ASSERT_TRUE(scratchWorld.Raycast({0, 20, 0}, {0, -1, 0}, 100, &hit));
  EXPECT_EQ(hit.collider, scratchBall->Object()->GetComponent<SphereCollider>());
  // Locals are destroyed in reverse order, so scratchWorld goes before scratch. Emptying the scene
  // here lets its components go while their world still exists.
  scratch.DestroyAll();
}

}  // namespace
}  // namespace physics_test
