#include "src/autoplay/line_chooser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/flow/frame_clock.h"

namespace autoplay {
namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;
// A line long enough to meet the ball without being drawn across the whole court.
constexpr float kLineLength = 5;
// Lines from −80° to 80° in steps of 4°; a neighbour is drawn 3° off.
constexpr int kAngleSteps = 41;
constexpr float kAngleFrom = -80, kAngleStep = 4, kNeighbourDegrees = 3;
constexpr int kHitPoints = 12;
// A rolling ball's share of its slip a rough bounce takes away (a solid ball: 2/7).
constexpr float kRollShare = 2.f / 7;
// The share of the combined bounciness a bounce off the line keeps in the physics (measured).
constexpr float kBounceKept = 0.95f;

struct Candidate {
  Vec2 centre{0};
  float degrees = 0;
  float estimate = 0;  // how far from the hoop the estimate lands; smaller is better
};

Stroke StrokeFor(Vec2 centre, float degrees) {
  const float r = degrees * kPi / 180;
  const Vec2 half = 0.5f * kLineLength * Vec2(std::cos(r), std::sin(r));
  return {centre - half, centre + half};
}

// Where a point mass leaving p with velocity v (walls bouncing it back) first falls through the
// hoop's height: its distance from the hoop's centre there, or a large number.
float Estimate(Vec2 p, Vec2 v, const ScratchCourt& court, Vec2 gravity, float e) {
  const engine::Vec3 hoop = court.HoopCentre();
  const float left = court.LeftWallFace() + court.BallRadius();
  const float right = court.RightWallFace() - court.BallRadius();
  const float floor = court.CourtTop();
  const float dt = engine::FrameClock::kFixedStep;
  for (int i = 0; i < 250; ++i) {
    const Vec2 before = p;
    v += gravity * dt;
    p += v * dt;
    if (p.x < left) p.x = left, v.x = -v.x * e;
    if (p.x > right) p.x = right, v.x = -v.x * e;
    if (v.y < 0 && before.y >= hoop.y && p.y < hoop.y) {
      const float x = before.x + (p.x - before.x) * (before.y - hoop.y) / (before.y - p.y);
      // A steep fall clears the rim; a flat one meets it.
      return std::fabs(x - hoop.x) + 0.3f * std::fabs(v.x / v.y);
    }
    if (p.y < floor) break;
  }
  return 1e6f;
}

// The ball's free path, step by step, and what the court is made of.
struct Flight {
  const std::vector<Vec2>& path;
  const std::vector<Vec2>& speed;
  float spin;     // about the view's axis, radians a second
  int firstStep;  // the first step the line stands in
  float reach;    // from the line's axis to the ball's centre when they touch
  float restitution;
  float friction;
};

// The bounce off a line through the path's point k at the given angle: where the ball first meets
// the line (its surface a radius and half the bar's width off the axis, so well before k on a
// slanted line), the speed across it turned back, the speed along it made to roll. Then where that
// bounce falls, as Estimate; a large number for a ball that meets the line before it stands, or
// meets its end.
float EstimateBounce(const Flight& f, int k, float degrees, const ScratchCourt& court,
                     Vec2 gravity) {
  const float r = degrees * kPi / 180;
  const Vec2 along(std::cos(r), std::sin(r));
  Vec2 n(-along.y, along.x);
  if (glm::dot(n, f.speed[k]) > 0) n = -n;  // towards the side the ball comes from
  const Vec2 centre = f.path[k];
  int i = k;
  while (i > 0 && glm::dot(f.path[i - 1] - centre, n) <= f.reach) --i;
  if (i - 1 < f.firstStep) return 1e6f;
  const float before = glm::dot(f.path[i - 1] - centre, n), after = glm::dot(f.path[i] - centre, n);
  const float t = before > after ? (before - f.reach) / (before - after) : 0;
  const Vec2 at = glm::mix(f.path[i - 1], f.path[i], t);
  const Vec2 vel = glm::mix(f.speed[i - 1], f.speed[i], t);
  if (std::fabs(glm::dot(at - centre, along)) > 0.5f * kLineLength - 0.5f) return 1e6f;
  const float vn = glm::dot(vel, n), vt = glm::dot(vel, along);
  // The contact point's own speed along the line, spin included (it sits a radius towards −n).
  const float slip = vt + f.spin * court.BallRadius() * glm::dot(Vec2(n.y, -n.x), along);
  const float roll = std::clamp(-kRollShare * slip, -f.friction * (1 + f.restitution) * -vn,
                                f.friction * (1 + f.restitution) * -vn);
  const Vec2 out = (vt + roll) * along - f.restitution * vn * n;
  return Estimate(at, out, court, gravity, f.restitution);
}

}  // namespace

Plan ChooseLine(ScratchCourt& court, const BallState& ball, const ChooserTiming& timing) {
  court.Sync();
  const engine::Vec3 g3 = court.Gravity();
  const Vec2 gravity(g3.x, g3.y);
  const float e = court.Bounciness();
  const float dt = engine::FrameClock::kFixedStep;
  const float floor = court.CourtTop() + 3 * court.BallRadius();

  // The ball's own path from here, step by step, as far as it stays clear of the court.
  std::vector<Vec2> path, speed;
  Vec2 p(ball.position), v(ball.velocity);
  for (int i = 0; i < timing.maxSteps && (p.y > floor || v.y > 0); ++i) {
    path.push_back(p);
    speed.push_back(v);
    v += gravity * dt;
    p += v * dt;
  }
  // The line must stand before the ball gets there, with a few steps to spare.
  const int first = timing.barFromStep + 5;
  std::vector<Candidate> candidates;
  const Flight flight{path,
                      speed,
                      ball.angularVelocity.z,
                      timing.barFromStep + 1,
                      court.BallRadius() + court.BarHalfWidth(),
                      e * kBounceKept,
                      court.BarFriction()};
  if (int(path.size()) > first) {
    for (int h = 0; h < kHitPoints; ++h) {
      const int k = first + (int(path.size()) - 1 - first) * h / (kHitPoints - 1);
      for (int a = 0; a < kAngleSteps; ++a) {
        const float degrees = kAngleFrom + a * kAngleStep;
        candidates.push_back(
            {path[k], degrees, EstimateBounce(flight, k, degrees, court, gravity)});
      }
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& x, const Candidate& y) { return x.estimate < y.estimate; });

  Plan plan;
  if (candidates.empty()) return plan;
  plan.stroke = StrokeFor(candidates.front().centre, candidates.front().degrees);
  auto scores = [&](Vec2 centre, float degrees) {
    const Stroke s = StrokeFor(centre, degrees);
    ++plan.trials;
    return court.Play(ball, s.from, s.to, timing.barFromStep, timing.maxSteps).scored;
  };
  for (const Candidate& c : candidates) {
    if (plan.trials >= timing.budget) break;
    if (!scores(c.centre, c.degrees)) continue;
    if (!plan.found) {
      plan.found = true;
      plan.stroke = StrokeFor(c.centre, c.degrees);
    }
    if (plan.trials + 2 > timing.budget + 6) break;
    if (scores(c.centre, c.degrees - kNeighbourDegrees) &&
        scores(c.centre, c.degrees + kNeighbourDegrees)) {
      plan.robust = true;
      plan.stroke = StrokeFor(c.centre, c.degrees);
      break;
    }
  }
  return plan;
}

}  // namespace autoplay
