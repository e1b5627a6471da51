#pragma once
// Finds lines that score, the way a careful player would: a bar across the ball's column, met on
// the way up (drawn before the throw) or on the way down (drawn at the top of the flight). A
// simple model of the flight (a point under gravity, bounces off the bar and the walls with the
// scene's bounciness) ranks a grid of slopes and heights by how cleanly the ball would pass
// between the two sides of the rim; the best ones are then played for real in the game scene.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/flow/tween.h"
#include "engine/math/math.h"
#include "src/scene/game_scene.h"
#include "tests/src/game/game_test_scene.h"

namespace game_test {

struct Layout {
  int hoopColumn = 0;
  int hoopHeight = 0;
  float hoopAngle = 0;  // as the round set-up gives it: negative on the left
  int ballColumn = 0;
};

struct Shot {
  engine::Vec2 a, b;  // the stroke, in the rules' frame
  bool onTheWayDown = false;
  float margin = 0;  // predicted clearance from the rim, world units
};

namespace shot_detail {
constexpr float kBarHalfLength = 2;
constexpr float kBarHalfThickness = 0.25f;
constexpr float kFriction = 0.3f;
constexpr float kGravity = 49;

struct Flight {
  float x, y, vx, vy;
};

// The smallest clearance between the ball and the rim's two sides (seen edge-on, two small
// circles) from the bounce until the ball has dropped well under the rim; minus infinity when
// it never comes down through the ring.
inline float Clearance(Flight f, const Layout& l, float halfWidth) {
  using namespace game_scene;
  const float r = kBallRadius, tube = 0.13f, rim = kRimRadius;
  const float hx = float(l.hoopColumn), hy = float(l.hoopHeight);
  const bool side = std::abs(l.hoopAngle) > 80;
  const float boardX = hx + (l.hoopAngle < 0 ? -1.0f : 1.0f) * (kRimRadius + kBackboardGap);
  const float boardLow = hy + kBackboardLift - kBackboardHeight / 2;
  const float boardHigh = boardLow + kBackboardHeight;
  float best = 1e9f;
  bool through = false;
  const float dt = 0.004f;
  for (float t = 0; t < 3; t += dt) {
    f.vy -= kGravity * dt;
    f.x += f.vx * dt;
    f.y += f.vy * dt;
    if (std::abs(f.x) > halfWidth - r) {
      f.x = std::copysign(halfWidth - r, f.x);
      f.vx = -f.vx * kBallBounciness;
    }
    if (side && std::abs(f.x - boardX) < r + kBackboardThickness / 2 && f.y > boardLow - 0.5f &&
        f.y < boardHigh + 0.5f) {
      f.x = boardX + std::copysign(r + kBackboardThickness / 2, f.x - boardX);
      f.vx = -f.vx * kBallBounciness;
      best = std::min(best, 0.0f);  // a bank shot scores, but not as a swish
    }
    if (f.y < hy + 3 && f.y > hy - 1.5f) {
      for (float sx : {-rim, rim})
        best = std::min(best, std::hypot(f.x - (hx + sx), f.y - hy) - (r + tube));
    }
    if (f.vy < 0 && f.y < hy && f.y + f.vy * -dt >= hy) through = std::abs(f.x - hx) < rim - tube;
    if (f.vy < 0 && f.y < hy - 1.5f) break;
  }
  return through ? best : -1e9f;
}

// The ball's motion after it meets a bar through its centre line at contact height yc.
inline Flight Bounce(float x, float yc, float vy, float slopeDegrees) {
  const float phi = slopeDegrees * engine::kDegToRad;
  const engine::Vec2 u(std::cos(phi), std::sin(phi));
  engine::Vec2 n(-u.y, u.x);
  const engine::Vec2 v(0, vy);
  if (glm::dot(v, n) > 0) n = -n;  // the side the ball comes from
  const float vn = glm::dot(v, n);
  const float vt = glm::dot(v, u);
  const float newVn = -game_scene::kBallBounciness * vn;
  // Friction takes off at most a share of the sliding, as a rolling ball's grip would.
  const float grip =
      std::min(kFriction * (1 + game_scene::kBallBounciness) * std::abs(vn), std::abs(vt) * 2 / 7);
  const float newVt = vt - std::copysign(grip, vt);
  const engine::Vec2 out = n * newVn + u * newVt;
  return {x, yc, out.x, out.y};
}
}  // namespace shot_detail

// Candidate shots, best first, for a ball thrown from its column with the view height H measured
// at the hoop and the visible width W.
inline std::vector<Shot> RankShots(const Layout& l, float H, float W, size_t count) {
  using namespace shot_detail;
  const float y0 = -0.5f * H + 2;
  const float v0 = 0.9f * std::sqrt(2 * H * kGravity) - kGravity * 0.01f;
  const float apex = y0 + v0 * v0 / (2 * kGravity);
  const float x = float(l.ballColumn);
  const float reach = game_scene::kBallRadius + kBarHalfThickness;
  std::vector<Shot> shots;
  for (int down = 0; down < 2; ++down) {
    for (float slope = -72; slope <= 72; slope += 3) {
      const float cosine = std::cos(slope * engine::kDegToRad);
      for (float yc = y0 + 3; yc < apex - (down ? 3.0f : 0.8f); yc += 0.5f) {
        const float speed = down ? -std::sqrt(2 * kGravity * (apex - yc))
                                 : std::sqrt(std::max(0.0f, v0 * v0 - 2 * kGravity * (yc - y0)));
        const float margin = Clearance(Bounce(x, yc, speed, slope), l, W / 2);
        if (margin < -0.6f) continue;
        // The bar's centre line lies one ball radius and half a bar beyond the contact point.
        const float barY = yc + (down ? -1.0f : 1.0f) * reach / cosine;
        const engine::Vec2 half(std::cos(slope * engine::kDegToRad) * kBarHalfLength,
                                std::sin(slope * engine::kDegToRad) * kBarHalfLength);
        shots.push_back(
            {engine::Vec2(x, barY) - half, engine::Vec2(x, barY) + half, down == 1, margin});
      }
    }
  }
  std::sort(shots.begin(), shots.end(),
            [](const Shot& p, const Shot& q) { return p.margin > q.margin; });
  // Spread the picks: one per slope and family, so a wrong guess is not repeated.
  std::vector<Shot> picked;
  for (const Shot& s : shots) {
    bool similar = false;
    for (const Shot& p : picked)
      similar = similar ||
                (p.onTheWayDown == s.onTheWayDown &&
                 std::abs((p.b - p.a).y - (s.b - s.a).y) < 0.1f && std::abs(p.a.y - s.a.y) < 1.6f);
    if (!similar) picked.push_back(s);
    if (picked.size() == count) break;
  }
  return picked;
}

// Lays the round out by hand (hoop placed, the game playing a round past the first), draws the
// shot's line when a player would, throws the ball, and reports the points it scored (0: none).
inline int PlayShot(GameTestScene& s, const Layout& l, const Shot& shot) {
  GameLoop& loop = *s.loop;
  if (loop.myGameState != GameLoop::MyGameState::Playing) loop.MyShowStartBall(false);
  loop.myGameState = GameLoop::MyGameState::Playing;
  loop.myScore = 3;
  loop.myNumBalls = 1;
  loop.myBallsMade.clear();
  loop.myNumColliderHits = 0;
  loop.mySpeed = 5;
  s.ball->MyReset();
  engine::TweenManager::Current().KillAll(s.g.hoop);
  s.g.hoop->GetTransform().SetLocalPosition({float(l.hoopColumn), float(l.hoopHeight), 0});
  s.g.hoop->GetTransform().SetLocalEulerAngles({0, l.hoopAngle, 0});
  s.Step(2);
  if (!shot.onTheWayDown) s.DrawLine(shot.a, shot.b);
  s.ball->MyThrow(l.ballColumn, 0, 0);
  bool drawn = !shot.onTheWayDown;
  for (int i = 0; i < 250; ++i) {
    s.Step();
    if (s.ball->myMadeBasket) return loop.myScore - 3;
    if (!s.ball->Object()->ActiveSelf()) return 0;
    const engine::Vec3 v = s.ball->myRigidBody->Velocity();
    if (!drawn && v.y < 0) {
      s.DrawLine(shot.a, shot.b);
      drawn = true;
    }
    if (drawn && v.y < 0 && s.BallAt().y < float(l.hoopHeight) - 4) return 0;
  }
  return 0;
}

// The first of up to count ranked shots that scores, played for real; none when none does.
inline bool FindScoringShot(GameTestScene& s, const Layout& l, size_t count, Shot* found,
                            int* points) {
  if (s.loop->myGameState != GameLoop::MyGameState::Playing) s.loop->MyShowStartBall(false);
  s.loop->myGameState = GameLoop::MyGameState::Playing;
  s.g.hoop->GetTransform().SetLocalPosition({float(l.hoopColumn), float(l.hoopHeight), 0});
  s.Step();
  for (const Shot& shot : RankShots(l, s.loop->myScreenHeight, s.loop->myScreenWidth, count)) {
    const int p = PlayShot(s, l, shot);
    if (p > 0) {
      if (found) *found = shot;
      if (points) *points = p;
      return true;
    }
  }
  return false;
}

}  // namespace game_test
