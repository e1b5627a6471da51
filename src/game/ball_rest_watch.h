#pragma once
// On every ball of play: a ball that has come to rest anywhere but the court (wedged between the
// backboard and the wall where the gap there is narrower than a ball, sat on the board's top, on
// the rim against the wall) is judged as if it had landed. Without it nothing could move the ball
// on, and the game could neither go on nor end.

#include "engine/math/math.h"
#include "engine/scene/component.h"

class MyBasketball;

class BallRestWatch : public engine::Component {
 public:
  // A ball that stays within this distance of one place for this long is at rest. Longer than any
  // pause in a flight (the top of a throw, a roll along the rim) and short enough not to feel
  // like a freeze.
  static constexpr float kRestRadius = 0.1f;
  static constexpr float kRestSeconds = 1.5f;

  void Update() override;
  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  MyBasketball* Ball();
  MyBasketball* ball_ = nullptr;
  engine::Vec3 restingAt_{0};
  float restSeconds_ = 0;
};
