/*
 * A shake saves the camera's position, nudges the camera on a repeating timer and puts it back
 * when a second timer fires.
 */
#include "src/screen/my_camera_shake.h"

#include <cmath>

#include "engine/flow/frame_clock.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

void MyCameraShake::MyShakeCamera() {
  // A second start would save an already displaced position as the one to return to.
  if (myIsShaking) return;
  engine::Camera* cam = engine::Camera::Main();
  myIsShaking = true;
  originalCameraPosition = cam ? cam->GetTransform().Position() : engine::Vec3(0);
  shakeAmt = 0.1f;
  engine::Invoker& invoker = engine::Invoker::Current();
  tickTimer_ = invoker.InvokeRepeating(
      this, [this] { CameraShake(); }, 0, 0.01f);
  invoker.Invoke(
      this, [this] { StopShaking(); }, 0.3f);
}

void MyCameraShake::CameraShake() {
  if (shakeAmt <= 0) return;
  const float L = 0.075f;
  const float T = engine::FrameClock::Current().Time();
  // A triangle wave from 0 up to L and back; at T = 0.075 it peaks, making a = 0.05.
  const float p = L - std::abs(std::fmod(T, 2 * L) - L);
  shakeOffset = shakeAmount * (p / 0.075f);
  const float a = shakeOffset - shakeAmount * 0.5f;
  if (engine::Camera* cam = engine::Camera::Main()) {
    engine::Transform& t = cam->GetTransform();
    t.SetPosition(t.Position() + engine::Vec3(a, 0, -a));
  }
}

void MyCameraShake::StopShaking() {
  engine::Invoker::Current().Cancel(tickTimer_);
  if (engine::Camera* cam = engine::Camera::Main())
    cam->GetTransform().SetPosition(originalCameraPosition);
  // Listeners run while myIsShaking is still true, so a shake requested from one is ignored.
  if (MyShakeEnded.Count() > 0) MyShakeEnded.Invoke();
  myIsShaking = false;
}
