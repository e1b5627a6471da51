// The net: hangs from its pinned ring, is pushed by a passing ball, settles again, and follows
// its object when the hoop moves.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

struct Net {
  GameObject* hoop;
  Cloth* cloth;
};

Net MakeNet(PhysicsScene& s) {
  GameObject* hoop = s.scene().CreateObject("hoop");
  hoop->GetTransform().SetLocalPosition({0, 2, 0});
  GameObject* net = s.scene().CreateObject("net", hoop);
  Cloth* cloth = net->AddComponent<Cloth>();
  Cloth::Tube tube;
  tube.topRadius = 1;
  tube.bottomRadius = 0.7f;
  tube.length = 1.2f;
  tube.rings = 5;
  tube.segments = 8;
  cloth->SetShape(tube);
  return {hoop, cloth};
}

float LargestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float m = 0;
  for (size_t i = 0; i < a.size(); ++i) m = std::max(m, glm::length(a[i] - b[i]));
  return m;
}

TEST(ClothNet, PassingBallPushesTheNetWhichSettlesAgain) {
  PhysicsScene s;
  Net net = MakeNet(s);
  s.Run(150);
  const std::vector<Vec3> rest = net.cloth->Vertices();
  ASSERT_EQ(rest.size(), 40u);
  EXPECT_EQ(net.cloth->Triangles().size(), 4u * 8 * 2 * 3);
  for (size_t i = 0; i < rest.size(); ++i) {
    ASSERT_TRUE(std::isfinite(rest[i].x + rest[i].y + rest[i].z));
    EXPECT_LT(rest[i].y, 2.01f) << "hangs below its ring";
    EXPECT_GT(rest[i].y, 2 - 1.2f * 1.3f) << "links hold it up";
  }
  Rigidbody* ball = s.Ball({0.3f, 5, 0}, 0.6f);
  float pushed = 0;
  for (int i = 0; i < 60; ++i) {
    s.Run(1);
    pushed = std::max(pushed, LargestMove(net.cloth->Vertices(), rest));
  }
  EXPECT_LT(PhysicsScene::PositionOf(ball).y, -2) << "the ball got through";
  EXPECT_GT(pushed, 0.1f);
  s.Run(250);
  EXPECT_LT(LargestMove(net.cloth->Vertices(), rest), 0.05f);
}

// At rest it sleeps, frozen where it hangs; a ball coming near or a move of the hoop wakes it, and
// it sleeps again once settled.
TEST(ClothNet, RestingNetSleepsUntilABallNearsOrTheHoopMoves) {
  PhysicsScene s;
  Net net = MakeNet(s);
  int stepsToSleep = 0;
  while (!net.cloth->IsAsleep() && stepsToSleep < 600) {
    s.Run(1);
    ++stepsToSleep;
  }
  ASSERT_TRUE(net.cloth->IsAsleep()) << "never settled";
  const std::vector<Vec3> rest = net.cloth->Vertices();
  s.Run(20);
  EXPECT_EQ(LargestMove(net.cloth->Vertices(), rest), 0.0f);

  Rigidbody* ball = s.Ball({0.3f, 5, 0}, 0.6f);
  bool wokeBeforeTouching = false;
  float pushed = 0;
  for (int i = 0; i < 60; ++i) {
    s.Run(1);
    if (!net.cloth->IsAsleep() && pushed == 0) wokeBeforeTouching = true;
    pushed = std::max(pushed, LargestMove(net.cloth->Vertices(), rest));
  }
  EXPECT_TRUE(wokeBeforeTouching);
  EXPECT_GT(pushed, 0.1f) << "a sleeping net is pushed like an awake one";
  EXPECT_LT(PhysicsScene::PositionOf(ball).y, -2);
  s.Run(600);
  EXPECT_TRUE(net.cloth->IsAsleep()) << "settles and sleeps again";
  EXPECT_LT(LargestMove(net.cloth->Vertices(), rest), 0.05f);

  net.hoop->GetTransform().SetLocalPosition({0.5f, 2, 0});
  s.Run(1);
  EXPECT_FALSE(net.cloth->IsAsleep());
  EXPECT_NEAR(net.cloth->Vertices()[0].x, rest[0].x + 0.5f, 1e-4f) << "the ring follows at once";
}

// The net's contacts cache distances to each collider they meet. Balls made for every throw and
// destroyed after it must not leave their cells behind: after many throws the cache holds about
// what it held after the first, whether each ball is like the last or of a size of its own.
TEST(ClothNet, ContactCacheDoesNotGrowWithEveryNewBall) {
  PhysicsScene s;
  MakeNet(s);
  s.Run(50);
  auto throwThrough = [&](float radius) {
    Rigidbody* ball = s.Ball({0.3f, 5, 0}, radius);
    s.Run(60);
    const size_t cells = s.physics.ContactCacheCells();
    s.scene().Destroy(ball->Object());
    s.Run(1);
    return cells;
  };
  const size_t first = throwThrough(0.6f);
  ASSERT_GT(first, 0u) << "the ball met the net";
  for (int i = 0; i < 12; ++i) throwThrough(0.6f);
  EXPECT_LE(throwThrough(0.6f), first) << "balls alike";
  for (int i = 0; i < 12; ++i) throwThrough(0.5f + 0.02f * float(i));
  EXPECT_LT(s.physics.ContactCacheCells(), 8 * first) << "balls of many sizes";
}

// A net that has slid away with its hoop and gone back to sleep has left nothing behind: a ball
// passing where it used to hang meets no trace of it, neither moving it nor being looked up
// against its nodes (the cache of distances, which holds what the net looks up, stays as it was).
TEST(ClothNet, BallWhereTheNetUsedToHangMeetsNothing) {
  PhysicsScene s;
  Net net = MakeNet(s);
  s.Run(200);
  ASSERT_TRUE(net.cloth->IsAsleep());
  net.hoop->GetTransform().SetLocalPosition({6, 2, 0});
  s.Run(300);
  ASSERT_TRUE(net.cloth->IsAsleep()) << "settled at its new place";
  const std::vector<Vec3> rest = net.cloth->Vertices();
  Rigidbody* ball = s.Ball({0.3f, 5, 0}, 0.6f);
  s.Run(1);
  const size_t cells = s.physics.ContactCacheCells();
  for (int i = 0; i < 60; ++i) {
    s.Run(1);
    ASSERT_TRUE(net.cloth->IsAsleep()) << "step " << i;
  }
  EXPECT_LT(PhysicsScene::PositionOf(ball).y, -2) << "the ball fell through the old place";
  EXPECT_EQ(LargestMove(net.cloth->Vertices(), rest), 0.0f);
  EXPECT_EQ(s.physics.ContactCacheCells(), cells);
}

TEST(ClothNet, PinnedRingFollowsTheHoop) {
  PhysicsScene s;
  Net net = MakeNet(s);
  s.Run(100);
  const std::vector<Vec3> before = net.cloth->Vertices();
  for (int i = 1; i <= 20; ++i) {  // the hoop slides 3 units and turns
    net.hoop->GetTransform().SetLocalPosition({0.15f * float(i), 2, 0});
    net.hoop->GetTransform().SetLocalEulerAngles({0, -4.45f * float(i), 0});
    s.Run(1);
  }
  const Mat4 m = net.cloth->GetTransform().LocalToWorld();
  for (int k = 0; k < 8; ++k) {
    const float a = 2 * float(M_PI) * float(k) / 8;
    const Vec3 onRing = Vec3(m * Vec4(std::cos(a), 0, std::sin(a), 1));
    EXPECT_NEAR(glm::length(net.cloth->Vertices()[size_t(k)] - onRing), 0, 1e-4f);
  }
  s.Run(250);
  for (size_t i = 0; i < before.size(); ++i) {
    const Vec3 v = net.cloth->Vertices()[i];
    ASSERT_TRUE(std::isfinite(v.x + v.y + v.z));
    EXPECT_NEAR(v.y, before[i].y, 0.1f) << "settles hanging as before";
  }
}

}  // namespace
}  // namespace physics_test
