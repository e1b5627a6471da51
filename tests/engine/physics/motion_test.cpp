// Motion against what physics predicts: bounce heights, the one-step throw, mirrored rebounds,
// swept contacts that keep their bounciness, exact stop and resume.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

// Highest centre height over the given number of steps after the first rebound.
float ApexAfterBounce(PhysicsScene& s, Rigidbody* ball, int steps) {
  bool bounced = false;
  // If the ball never rises this value is returned, so a missing bounce fails the caller's height
  // check instead of passing as some plausible height.
  float apex = -1e9f;
  for (int i = 0; i < steps; ++i) {
    s.Run(1);
    // The ball starts at rest and falls, so the first upward velocity can only come from the
    // floor.
    if (!bounced && ball->Velocity().y > 0) bounced = true;
    if (bounced) apex = std::max(apex, PhysicsScene::PositionOf(ball).y);
    // The peak is already recorded when the velocity turns downward; stopping here keeps later
    // bounces out of the result.
    if (bounced && ball->Velocity().y < 0) break;
  }
  return apex;
}

struct BounceCase {
  // The drop height is the gap below the ball's underside, and gravity is a positive magnitude
  // that the test points downward.
  float bounciness, dropHeight, gravity;
};

TEST(RigidMotion, DroppedBallReturnsToTheHeightItsBouncinessPredicts) {
  // A rebound keeps the bounciness as a share of the speed, hence its square as a share of the
  // height: 0.8 from 2 units gives 0.64 × 2 = 1.28, and 0.5 from 3 gives 0.75.
  const BounceCase cases[] = {{1.0f, 2, 9.8f}, {0.8f, 2, 9.8f}, {0.5f, 3, 9.8f}, {0.8f, 6, 49}};
  for (const BounceCase& c : cases) {
    PhysicsScene s({0, -c.gravity, 0});
    const float r = 0.5f;
    // Both materials combine bounciness by Maximum, so the ball's 0 leaves the floor's value in
    // force.
    s.Box({0, -1, 0}, {10, 2, 10}, Bouncy(c.bounciness));  // top at y = 0
    Rigidbody* ball = s.Ball({0, r + c.dropHeight, 0}, r, Bouncy(0));
    const float impact = std::sqrt(2 * c.gravity * c.dropHeight);
    const float apex = ApexAfterBounce(s, ball, 400) - r;
    // A step's travel at impact speed bounds where the discrete bounce happens.
    EXPECT_NEAR(apex, c.bounciness * c.bounciness * c.dropHeight, impact * kStep + 0.02f)
        << "bounciness " << c.bounciness << " from " << c.dropHeight;
  }
}

TEST(RigidMotion, OneStepForceChangesVelocityByForceTimesStepOverMass) {
  const float g = 49, h = 10, mass = 0.9f;
  PhysicsScene s({0, -g, 0});
  Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f, {}, mass);
  s.Run(1);
  // The speed that reaches height h against g: sqrt(2 × 10 × 49), about 31.3.
  const float launch = std::sqrt(2 * h * g);
  // Clears the speed that gravity gave the ball in the first step, so the next step starts from
  // zero.
  ball->SetVelocity({0, 0, 0});
  // With mass 0.9 the factor 45 becomes an acceleration of 50 × launch, which acts for a single
  // step.
  ball->AddForce({0, 45 * launch, 0});
  s.Run(1);
  // This step: the force for one step, and gravity.
  EXPECT_NEAR(ball->Velocity().y, 45 * launch * kStep / mass - g * kStep, 1e-3f);
  // Takes back the travel of the step just run, made at the new velocity, to get the height the
  // ball was launched from.
  const float start = PhysicsScene::PositionOf(ball).y - ball->Velocity().y * kStep;
  float apex = start;
  for (int i = 0; i < 200 && ball->Velocity().y > 0; ++i) {
    s.Run(1);
    apex = std::max(apex, PhysicsScene::PositionOf(ball).y);
  }
  const float v = 45 * launch * kStep / mass;
  // Moving in whole steps ends about half a step's travel, v × kStep / 2, below the closed formula
  // v² / 2g, so the tolerance is a full step's travel.
  EXPECT_NEAR(apex - start, v * v / (2 * g), v * kStep);
}

TEST(RigidMotion, ForceIsSpentInOneStep) {
  PhysicsScene s({0, 0, 0});
  Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f, {}, 2);
  s.Run(1);
  ball->AddForce({100, 0, 0});
  s.Run(3);
  // Three steps have run but only one step's gain is expected, halved by the mass of 2; a force
  // that stayed on would give three times as much.
  EXPECT_NEAR(ball->Velocity().x, 100 * kStep / 2, 1e-4f);
}

struct RebounceCase {
  float tilt, friction;
};

TEST(RigidMotion, RebounceOffATiltedBarLeavesAtTheMirroredAngle) {
  const RebounceCase cases[] = {{0, 0}, {15, 0}, {30, 0}, {45, 0}, {60, 0}, {30, 0.3f}, {45, 0.5f}};
  for (const RebounceCase& c : cases) {
    PhysicsScene s({0, 0, 0});
    // Friction combines by Minimum, so the ball's 1 leaves the bar's friction in force; bounciness
    // combines by Maximum, so the bar's 1 wins over the ball's 0.
    s.Bar({0, 0, 0}, c.tilt, 0.5f, 20, Bouncy(1, c.friction, PhysicsCombine::Maximum));
    Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f, Bouncy(0, 1));
    const Vec3 in(0, -12, 0);
    ball->SetVelocity(in);
    const float a = glm::radians(c.tilt);
    // The bar's upper normal and its direction along the surface; a tilt of 30 gives n = (-0.5,
    // 0.87) and t = (0.87, 0.5).
    const Vec3 n(-std::sin(a), std::cos(a), 0), t(std::cos(a), std::sin(a), 0);
    s.Run(40);
    const Vec3 out = ball->Velocity();
    // At a tilt of 30 the incoming (0, -12) splits into vn = -10.4 and vt = -6.
    const float vn = glm::dot(in, n), vt = glm::dot(in, t);
    // Normal speed comes back whole; friction can only take tangential speed, and at most
    // friction × the normal impulse, (1 + e) |vn| per unit mass.
    EXPECT_NEAR(glm::dot(out, n), -vn, 0.02f * std::abs(vn) + 0.01f) << "tilt " << c.tilt;
    const float loss = std::abs(vt) - std::abs(glm::dot(out, t));
    EXPECT_GE(loss, -0.01f) << "tilt " << c.tilt;
    // The factor 2 is 1 + e with a bounciness of 1; at tilt 30 and friction 0.3 the bound is 0.3 ×
    // 2 × 10.4, about 6.2.
    EXPECT_LE(loss, c.friction * 2 * std::abs(vn) + 0.01f) << "tilt " << c.tilt;
    if (c.friction == 0) {
      // At tilt 30 the mirrored velocity is (-10.4, 6), at the same speed of 12.
      const Vec3 mirrored = in - 2 * glm::dot(in, n) * n;
      // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN,
      // hence the clamp.
      EXPECT_LT(glm::degrees(std::acos(
                    std::min(1.0f, glm::dot(glm::normalize(out), glm::normalize(mirrored))))),
                1.0f)
          << "tilt " << c.tilt;
    }
  }
}

// Bullet solves swept contacts without restitution; ours keep it.
TEST(RigidMotion, SweptReboundKeepsItsBounciness) {
  for (float speed : {20.0f, 40.0f, 60.0f}) {
    float rebound[2];
    // Index 0 holds the rebound without sweeping and index 1 the one with it, each from a fresh
    // scene.
    for (int ccd = 0; ccd < 2; ++ccd) {
      PhysicsScene s({0, 0, 0});
      s.Box({0, -5, 0}, {20, 10, 20}, Bouncy(0.8f));  // thick enough to stop it without sweeping
      // The underside starts 2.6 units above the floor; the slowest shot needs 0.13 seconds to get
      // there, which has to fit in the 12 steps below.
      Rigidbody* ball = s.Ball({0, 3.1f, 0}, 0.5f, Bouncy(0));
      ball->SetContinuousDetection(ccd == 1);
      ball->SetVelocity({0, -speed, 0});
      s.Run(12);
      rebound[ccd] = ball->Velocity().y;
    }
    EXPECT_NEAR(rebound[1], rebound[0], 0.05f * rebound[0]) << speed;
    // Agreement between the two runs is not enough, as both could lose bounciness alike, so the
    // swept one is also held to the expected speed: 40 in, 32 out.
    EXPECT_NEAR(rebound[1], 0.8f * speed, 0.05f * 0.8f * speed) << speed;
  }
}

TEST(RigidMotion, StoppedAndResumedBallContinuesExactly) {
  // Both runs share this launch, so a difference at the end can only come from the stop.
  auto launch = [](PhysicsScene& s) {
    Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f);
    s.Run(1);
    ball->SetVelocity({3, 20, 0});
    ball->SetAngularVelocity({-2, 0, -2});
    return ball;
  };
  // Without the stop: where the ball is 30 steps after its launch.
  Vec3 freePosition, freeVelocity;
  {
    PhysicsScene free;
    Rigidbody* b = launch(free);
    free.Run(30);
    freePosition = PhysicsScene::PositionOf(b);
    freeVelocity = b->Velocity();
  }
  PhysicsScene held;
  Rigidbody* a = launch(held);
  held.Run(10);
  const Vec3 v = a->Velocity(), w = a->AngularVelocity();
  a->SetAngularVelocity({0, 0, 0});
  // With gravity left on, the held ball would gather speed and sink.
  a->SetUseGravity(false);
  a->SetVelocity({0, 0, 0});
  const Vec3 heldAt = PhysicsScene::PositionOf(a);
  held.Run(25);
  EXPECT_EQ(PhysicsScene::PositionOf(a), heldAt) << "a stopped ball hangs where it is";
  a->SetAngularVelocity(w);
  a->SetUseGravity(true);
  a->SetVelocity(v);
  EXPECT_EQ(a->Velocity(), v);
  EXPECT_EQ(a->AngularVelocity(), w);
  // Together with the 10 steps before the stop this makes 30 in motion, as in the free run; the 25
  // held steps must not count.
  held.Run(20);
  EXPECT_NEAR(glm::length(PhysicsScene::PositionOf(a) - freePosition), 0, 1e-4f);
  EXPECT_NEAR(glm::length(a->Velocity() - freeVelocity), 0, 1e-4f);
}

TEST(RigidMotion, FrozenPlaneKeepsTheBallAtZeroButKeepsItsSpin) {
  PhysicsScene s;
  s.Bar({0, 0, 0}, 30, 0.5f, 20, Bouncy(0.6f, 0.5f));
  Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f, Bouncy(0, 0.5f));
  s.Run(1);
  // Spin about x makes friction on the bar push the ball along z, the direction that Ball()
  // freezes.
  ball->SetAngularVelocity({-2, -2, 0});
  s.Run(60);
  EXPECT_EQ(PhysicsScene::PositionOf(ball).z, 0);
  EXPECT_NE(ball->AngularVelocity().x, 0);
  EXPECT_NE(ball->AngularVelocity().y, 0);
}

TEST(RigidMotion, GameMovedBodyJumpsThereKeepingItsVelocity) {
  PhysicsScene s({0, 0, 0});
  Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f);
  s.Run(1);
  ball->SetVelocity({1, 0, 0});
  ball->GetTransform().SetLocalPosition({5, 7, 0});
  s.Run(1);
  // The step after the jump still adds one step's travel at speed 1, counted from the new place.
  EXPECT_NEAR(PhysicsScene::PositionOf(ball).x, 5 + kStep, 1e-5f);
  EXPECT_NEAR(PhysicsScene::PositionOf(ball).y, 7, 1e-5f);
}

TEST(RigidMotion, MovedStaticBarPushesTheBallInsteadOfPassingIt) {
  PhysicsScene s;
  BoxCollider* bar = s.Bar({0, 0, 0}, 0, 0.5f, 10, Bouncy(0, 0.5f));
  // Resting height: half the bar's thickness, 0.25, plus the radius.
  Rigidbody* ball = s.Ball({0, 0.75f, 0}, 0.5f, Bouncy(0, 0.5f));
  s.Run(50);
  for (int i = 0; i < 100; ++i) {  // up at 4 units per second
    bar->GetTransform().SetLocalPosition({0, 4 * kStep * float(i + 1), 0});
    s.Run(1);
  }
  const float barTop = PhysicsScene::PositionOf(bar).y + 0.25f;
  // Riding on top, at most one step of the bar's travel ahead of it.
  EXPECT_NEAR(PhysicsScene::PositionOf(ball).y - barTop, 0.5f + 2 * kStep, 2 * kStep + 0.02f);
  EXPECT_NEAR(ball->Velocity().y, 4, 0.5f);
}

TEST(RigidMotion, BarRaisedThroughItsParentPushesEachTimeItMoves) {
  PhysicsScene s;
  GameObject* stand = s.scene().CreateObject("stand");
  s.Box({0, 0, 0}, {10, 0.5f, 1}, Bouncy(0, 0.5f), Quat(1, 0, 0, 0), stand);  // top at 0.25
  Rigidbody* ball = s.Ball({0, 0.75f, 0}, 0.5f, Bouncy(0, 0.5f));
  s.Run(50);
  // Up 2 units at 4 per second, then still for a second, twice: the second rise starts from a
  // bar that has long stood still.
  for (float from : {0.0f, 2.0f}) {
    // Only the parent moves, 2 units in half a second; the bar's own local position never changes.
    s.app.Tweens().Play(
        stand, 0.5f,
        [stand, from](float e) {
          stand->GetTransform().SetLocalPosition({0, from + 2 * e, 0});
        },
        {}, Ease::Linear);
    // Still inside the half second of the rise, so the ball must be moving at the bar's speed.
    s.Run(20);
    EXPECT_NEAR(ball->Velocity().y, 4, 0.5f) << "carried up from " << from;
    s.Run(55);
    EXPECT_NEAR(PhysicsScene::PositionOf(ball).y, from + 2 + 0.25f + 0.5f, 0.02f) << "on top";
    EXPECT_NEAR(ball->Velocity().y, 0, 0.05f) << "at rest on the still bar";
  }
}

TEST(RigidMotion, ColliderSizeFollowsTheLossyScale) {
  PhysicsScene s;
  GameObject* parent = s.scene().CreateObject("stretched");
  parent->GetTransform().SetLocalScale({2, 3, 2});
  s.Box({0, 0, 0}, {1, 1, 1}, {}, Quat(1, 0, 0, 0), parent);  // top at 1.5
  Rigidbody* ball = s.Ball({0, 4, 0}, 0.5f);
  s.Run(100);
  // The parent's y scale of 3 puts the box's top at 1.5, and the radius adds 0.5.
  EXPECT_NEAR(PhysicsScene::PositionOf(ball).y, 2.0f, 0.05f);
}

// A body without colliders is moved by the world itself, outside Bullet's: it must move exactly
// as a body whose collider meets nothing, whatever its settings, and follow the world's gravity.
TEST(RigidMotion, ShapelessBodyMovesAsOneWhoseColliderMeetsNothing) {
  struct Case {
    const char* name;
    bool gravity;
    float drag, angularDrag;
    uint32_t constraints;
    Vec3 force, torque;
  };
  const Case cases[] = {
      {"falling", true, 0, 0.05f, kFreezeNone, Vec3(0), Vec3(0)},
      {"drifting, dragged", false, 0.8f, 0, kFreezePositionY | kFreezeRotation, Vec3(0), Vec3(0)},
      {"pushed and turned", true, 0.2f, 0.5f, kFreezePositionZ, {30, 5, 3}, {1, 2, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    // Applied to both bodies, overriding the angular drag and constraints that Ball() sets on the
    // solid one alone.
    auto setUp = [&](Rigidbody* r) {
      r->SetUseGravity(c.gravity);
      r->SetDrag(c.drag);
      r->SetAngularDrag(c.angularDrag);
      r->SetConstraints(c.constraints);
      r->SetVelocity({2, 3, 1});
      r->SetAngularVelocity({0.5f, -1, 2});
    };
    // The two start 100 units apart along x, so the solid one has nothing to touch.
    Rigidbody* solid = s.Ball({-50, 0, 0}, 0.5f);
    solid->SetMass(2);
    setUp(solid);
    GameObject* o = s.scene().CreateObject("shapeless");
    o->GetTransform().SetLocalPosition({50, 0, 0});
    auto* shapeless = o->AddComponent<Rigidbody>();
    shapeless->SetMass(2);
    setUp(shapeless);
    for (int i = 0; i < 60; ++i) {
      // A change halfway must reach the shapeless body too, not just the bodies inside Bullet's
      // world.
      if (i == 30) s.physics.SetGravity({0, -20, 5});
      // A force lasts one step, so it is given anew before each.
      for (Rigidbody* r : {solid, shapeless}) {
        r->AddForce(c.force);
        r->AddTorque(c.torque);
      }
      s.Run(1);
      ASSERT_NEAR(glm::length(shapeless->Velocity() - solid->Velocity()), 0, 1e-4f) << i;
    }
    const Vec3 moved = PhysicsScene::PositionOf(shapeless) - Vec3(50, 0, 0);
    EXPECT_NEAR(glm::length(moved - (PhysicsScene::PositionOf(solid) - Vec3(-50, 0, 0))), 0, 1e-3f);
    EXPECT_NEAR(glm::length(shapeless->AngularVelocity() - solid->AngularVelocity()), 0, 1e-4f);
    const Quat a = shapeless->GetTransform().Rotation(), b = solid->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1, 1e-5f);
  }
}

}  // namespace
}  // namespace physics_test
