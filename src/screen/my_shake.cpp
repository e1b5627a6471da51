#include "src/screen/my_shake.h"

#include <cmath>

#include "engine/flow/frame_clock.h"
#include "engine/scene/transform.h"

void MyShake::Start() {
  myOriginalPosition = GetTransform().LocalPosition();
}

void MyShake::MyShakeObject(const engine::Vec3& amount, float duration, float revolutions) {
  if (myIsShaking) return;
  myShakeProgress = 0;
  myShakeAmount = amount;
  myShakeDuration = duration;
  myShakeRevolutions = revolutions;
  myIsShaking = true;
}

void MyShake::Update() {
  if (!myIsShaking) return;
  myShakeProgress += engine::FrameClock::Current().DeltaTime();
  const float t = myShakeProgress;
  const float s = std::sin(2 * 3.1415927f * myShakeRevolutions * t / myShakeDuration);
  myNewPosition = myOriginalPosition + s * myShakeAmount;
  GetTransform().SetLocalPosition(myNewPosition);
  if (t > myShakeDuration) {
    myIsShaking = false;
    // Back home in the same frame, so the last sine position is never drawn.
    GetTransform().SetLocalPosition(myOriginalPosition);
    myShakeEnded();
  }
}
