#include "src/game/tutorial_stroke.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
// Slopes tried, and the ball heights at which it may meet the bar, above the rim.
constexpr float kFromDegrees = 20, kToDegrees = 75, kDegreeStep = 1;
constexpr float kLowest = 2, kHeightStep = 0.25f;
// The bar stays in the lower part of the fall, between the ball and the hoop, where the player
// sees both the line and where it sends the ball; a long fall also makes the clearer bounce.
constexpr float kHighestShare = 0.45f;
// A stroke is judged by its worst neighbour, so a finger a little off still scores.
constexpr float kNearDegrees = 3, kNearHeight = 0.5f;
constexpr float kMiss = 1e6f;

// How far from the hoop's centre the ball, meeting a bar of this slope at this height, comes
// down through the rim's height (a flat fall counts against it: it meets the rim), or kMiss.
float Miss(engine::Vec2 ball, engine::Vec2 hoop, float side, float degrees, float height,
           const MyTutorialBounce& b) {
  const float drop = ball.y - height;
  if (drop <= 0 || height <= hoop.y) return kMiss;
  const float r = side * degrees * kPi / 180;
  const engine::Vec2 along(std::cos(r), std::sin(r));
  engine::Vec2 normal(-along.y, along.x);
  const engine::Vec2 in(0, -std::sqrt(2 * b.gravity * drop));
  if (glm::dot(normal, in) > 0) normal = -normal;
  const float into = glm::dot(in, normal);
  const engine::Vec2 out = in - (1 + b.bounciness) * into * normal;
  // Down through the rim's height: hoop.y = height + out.y t − g t² / 2, the later root.
  const float a = 0.5f * b.gravity, q = out.y * out.y + 4 * a * (height - hoop.y);
  if (q < 0) return kMiss;
  const float t = (out.y + std::sqrt(q)) / (2 * a);
  const float x = ball.x + out.x * t;
  // The ball must be headed for the hoop, not away from it.
  if ((x - ball.x) * (hoop.x - ball.x) <= 0) return kMiss;
  const float vy = out.y - b.gravity * t;
  return std::fabs(x - hoop.x) + 0.3f * std::fabs(out.x / vy);
}

}  // namespace

MyTutorialStroke MyChooseTutorialStroke(engine::Vec2 ball, engine::Vec2 hoop,
                                        const MyTutorialBounce& b) {
  MyTutorialStroke best;
  if (b.gravity <= 0 || ball.x == hoop.x) return best;
  // A bar that sends the ball back towards the hoop rises towards the ball's side.
  const float side = ball.x > hoop.x ? 1.0f : -1.0f;
  const float top = hoop.y + kHighestShare * (ball.y - hoop.y);
  float bestMiss = kMiss;
  for (float h = hoop.y + kLowest; h <= top; h += kHeightStep)
    for (float d = kFromDegrees; d <= kToDegrees; d += kDegreeStep) {
      float worst = 0;
      for (float dd : {-kNearDegrees, 0.0f, kNearDegrees})
        for (float dh : {-kNearHeight, 0.0f, kNearHeight})
          worst = std::max(worst, Miss(ball, hoop, side, d + dd, h + dh, b));
      if (worst >= bestMiss) continue;
      bestMiss = worst;
      // The bar's middle where the ball touches it: under the ball's centre, across the normal.
      const float r = side * d * kPi / 180;
      engine::Vec2 normal(-std::sin(r), std::cos(r));
      if (normal.y < 0) normal = -normal;
      best.centre = engine::Vec2(ball.x, h) - (b.ballRadius + b.barHalfWidth) * normal;
      best.degrees = side * d;
    }
  best.miss = bestMiss;
  return best;
}
