// No shot passes through a bar, a moving bar, a backboard or the rim: a table of speeds up to
// 60 units per second × directions × thicknesses × ball radii, each ball aimed at the middle of
// its target. A ball is through when it ends on the far side of the target.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

enum class Target { Bar, MovingBar, Backboard, Rim };
const char* kTargetNames[] = {"bar", "moving bar", "backboard", "rim"};

struct Shot {
  Target target;
  float speed, orientation, incidence, thickness, radius;
};

// Slides towards the ball and turns, as a bar does under a moving finger.
struct Mover : Component {
  Vec3 velocity{0};
  float turn = 1;  // radians per second about z
  void Update() override {
    const float dt = FrameClock::Current().DeltaTime();
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + velocity * dt);
    t.SetLocalRotation(glm::angleAxis(turn * dt, Vec3(0, 0, 1)) * t.LocalRotation());
  }
};

struct Placed {
  Shot shot;
  Rigidbody* ball;
  GameObject* target;
  Vec3 side;  // unit, from the target's middle towards the side the ball comes from (target space)
};

std::vector<Shot> Table() {
  std::vector<Shot> shots;
  const float speeds[] = {6, 12, 18, 24, 30, 36, 42, 48, 54, 60};
  const float radii[] = {0.5f, 0.625f, 0.75f};
  for (int t = 0; t < 4; ++t) {
    const Target target = Target(t);
    const float thin = target == Target::Rim ? 0.1f : target == Target::Backboard ? 0.25f : 0.3f;
    const float thick = target == Target::Rim ? 0.15f : 0.5f;
    for (float speed : speeds)
      for (int a = 0; a < 45; ++a)
        for (float radius : radii)
          for (float thickness : {thin, thick}) {
            // Orientation sweeps the full turn; incidence spreads over ±75° (±80° on the rim).
            const float orientation = float(a) * 8;
            const float spread = target == Target::Rim ? 80 : 75;
            const float incidence = float((a * 37 + int(speed)) % 31) / 30 * 2 * spread - spread;
            shots.push_back({target, speed, orientation, incidence, thickness, radius});
          }
  }
  return shots;
}

Placed Place(PhysicsScene& s, const Shot& shot, Vec3 cell) {
  const PhysicsMaterial board = Bouncy(0.7f, 0.3f, PhysicsCombine::Average);
  const float a = glm::radians(shot.orientation), i = glm::radians(shot.incidence);
  Placed p{shot, nullptr, nullptr, {}};
  Vec3 aim, normal;
  float reach;  // centre distance at first touch
  if (shot.target == Target::Rim) {
    GameObject* o = s.scene().CreateObject("rim");
    o->GetTransform().SetLocalPosition(cell);
    auto* ring = o->AddComponent<CompoundCollider>();
    ring->AddRing(1.0f, shot.thickness, 16);
    ring->SetMaterial(board);
    p.target = o;
    aim = cell + Vec3(1, 0, 0);  // where the ring crosses the plane z = 0
    normal = Vec3(std::cos(i), std::sin(i), 0);
    p.side = normal;
    reach = shot.radius + shot.thickness;
  } else {
    const float length = shot.target == Target::Backboard ? 3.0f : 40.0f;
    p.target = s.Bar(cell, shot.orientation, shot.thickness, length, board)->Object();
    normal = Vec3(-std::sin(a), std::cos(a), 0);
    p.side = Vec3(1, 0, 0);  // the bar's local x is its thickness axis
    if (glm::dot(p.target->GetTransform().Rotation() * p.side, normal) < 0) p.side = -p.side;
    aim = cell;
    reach = shot.radius + shot.thickness * 0.5f;
    if (shot.target == Target::MovingBar) p.target->AddComponent<Mover>()->velocity = normal * 5.0f;
  }
  // Coming in at the incidence angle from the normal; first touch 1.5 steps after the start.
  const Vec3 tangent(-normal.y, normal.x, 0);
  const Vec3 towards =
      shot.target == Target::Rim ? -normal : -(normal * std::cos(i) + tangent * std::sin(i));
  const Vec3 touch = aim - towards * (reach / std::max(0.2f, -glm::dot(towards, normal)));
  p.ball = s.Ball(touch - towards * (1.5f * shot.speed * kStep), shot.radius, Bouncy(0.5f, 0.3f));
  p.ball->SetVelocity(towards * shot.speed);
  return p;
}

bool Through(const Placed& p) {
  const Transform& t = p.target->GetTransform();
  const Vec3 rel = PhysicsScene::PositionOf(p.ball) - t.Position();
  if (p.shot.target == Target::Rim) return glm::dot(rel - Vec3(1, 0, 0), p.side) < 0;
  return glm::dot(rel, t.Rotation() * p.side) < 0;
}

TEST(Tunnelling, NoShotPassesThroughBarRimOrBackboard) {
  const std::vector<Shot> shots = Table();
  ASSERT_GE(shots.size(), 10000u);
  PhysicsScene s({0, 0, 0});
  std::vector<Placed> placed;
  int through = 0;
  std::ostringstream first;
  const size_t batch = 60;
  for (size_t begin = 0; begin < shots.size(); begin += batch) {
    placed.clear();
    s.app.LoadScene([&](Scene&) {
      for (size_t k = begin; k < std::min(shots.size(), begin + batch); ++k) {
        const size_t n = k - begin;
        placed.push_back(Place(s, shots[k], Vec3(float(n % 30) * 60, float(n / 30) * 60, 0)));
      }
    });
    s.Run(7);
    for (const Placed& p : placed) {
      if (!Through(p)) continue;
      if (through++ < 5)
        first << kTargetNames[int(p.shot.target)] << " speed " << p.shot.speed << " orientation "
              << p.shot.orientation << " incidence " << p.shot.incidence << " thickness "
              << p.shot.thickness << " radius " << p.shot.radius << "\n";
    }
  }
  EXPECT_EQ(through, 0) << "of " << shots.size() << " shots, for example:\n" << first.str();
}

}  // namespace
}  // namespace physics_test
