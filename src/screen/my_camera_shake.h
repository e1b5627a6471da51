#pragma once
// Jiggles the main camera for 0.3 s and announces the end to every listener.

#include "engine/flow/event.h"
#include "engine/flow/invoker.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

class MyCameraShake : public engine::Component {
 public:
  using MyCameraShakeHandler = engine::Event<>;
  static inline MyCameraShakeHandler MyShakeEnded;

  void MyShakeCamera();
  void CameraShake();
  void StopShaking();

  bool IsShaking() const { return myIsShaking; }

 private:
  engine::Vec3 originalCameraPosition{0, 0, 0};
  float shakeAmt = 0;
  bool myIsShaking = false;
  float shakeAmount = 0.1f;
  float shakeOffset = 0;
  engine::Invoker::Id tickTimer_ = 0;
};
