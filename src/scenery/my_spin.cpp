/*
 * Update turns rpm into an angle for the frame and multiplies it onto the local rotation for each
 * enabled axis, x before y before z.
 */
#include "src/scenery/my_spin.h"

#include "engine/flow/frame_clock.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"

void MySpin::MyResetRotation() {
  GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void MySpin::Update() {
  // Degrees per second: 10 rpm is 60.
  float omega = rpm * 360.0f / 60.0f;
  if (myReverse) omega = -omega;
  const float angle = omega * engine::FrameClock::Current().DeltaTime() * engine::kDegToRad;
  engine::Transform& t = GetTransform();
  // Each turn is about the object's own axis as the previous turn left it.
  engine::Quat q = t.LocalRotation();
  if (mySpinX) q = q * glm::angleAxis(angle, engine::Vec3(1, 0, 0));
  if (mySpinY) q = q * glm::angleAxis(angle, engine::Vec3(0, 1, 0));
  if (mySpinZ) q = q * glm::angleAxis(angle, engine::Vec3(0, 0, 1));
  // Normalizing keeps rounding errors from building up over many frames.
  t.SetLocalRotation(glm::normalize(q));
}
