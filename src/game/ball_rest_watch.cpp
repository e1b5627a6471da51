/*
 * Times how long a ball under gravity stays near one anchor point, and hands it to
 * GameLoop::MyHitCourt as landed once the limit is reached. Leaving the radius moves the anchor
 * and restarts the count; losing gravity only restarts the count.
 */
#include "src/game/ball_rest_watch.h"

#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/flow/frame_clock.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

MyBasketball* BallRestWatch::Ball() {
  if (!ball_) ball_ = Object()->GetComponent<MyBasketball>();
  return ball_;
}

void BallRestWatch::OnEnable() {
  restSeconds_ = 0;
  restingAt_ = GetTransform().Position();
}

void BallRestWatch::Update() {
  MyBasketball* ball = Ball();
  const engine::Rigidbody* body = ball ? ball->myRigidBody : nullptr;
  // Held balls (the first game's overlay, a stopped ball) hang without gravity on purpose.
  if (!body || !body->UseGravity()) {
    restSeconds_ = 0;
    return;
  }
  const engine::Vec3 at = GetTransform().Position();
  // The anchor stays put while the ball is inside the radius, so slow creep adds up: with steps of
  // 0.03 the fourth, at 0.12, restarts the count.
  if (glm::distance(at, restingAt_) > kRestRadius) {
    restingAt_ = at;
    restSeconds_ = 0;
    return;
  }
  restSeconds_ += engine::FrameClock::Current().DeltaTime();
  if (restSeconds_ < kRestSeconds) return;
  restSeconds_ = 0;
  char where[64];
  std::snprintf(where, sizeof where, "(%.2f, %.2f)", at.x, at.y);
  engine::Log::Info(std::string("BALL AT REST AT ") + where + ": JUDGED AS LANDED");
  GameLoop::Instance()->MyHitCourt(ball);
}

void BallRestWatch::RemapReferences(const engine::CloneMap& map) {
  map.Remap(ball_);
}
