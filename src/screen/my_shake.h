#pragma once
// Wiggles its object about the local position it had before its first frame, as a sine along a
// vector, for a given duration and number of periods. On an interface element the position is its
// anchored position, in canvas units.

#include "engine/flow/event.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

class MyShake : public engine::Component {
 public:
  using MyShakeEnded = engine::Callback<>;

  MyShakeEnded myShakeEnded;
  bool myIsShaking = false;
  engine::Vec3 myOriginalPosition{0, 0, 0};
  engine::Vec3 myNewPosition{0, 0, 0};
  engine::Vec3 myShakeAmount{0, 0, 0};
  float myShakeProgress = 0;
  float myShakeDuration = 0;
  float myShakeRevolutions = 0;

  void MyShakeObject(const engine::Vec3& amount, float duration, float revolutions);

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 LocalPosition() const;
  void SetLocalPosition(const engine::Vec3& p);
};
