#include "src/screen/my_shake.h"

#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/flow/frame_clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// An interface element's place is its anchored position: the layout rewrites its Transform from
// that every pass, so a shake written to the Transform alone would never show.
engine::Vec3 MyShake::LocalPosition() const {
  const engine::Vec3 p = GetTransform().LocalPosition();
  if (auto* rect = Object()->GetComponent<engine::RectTransform>())
    return {rect->AnchoredPosition(), p.z};
  return p;
}

void MyShake::SetLocalPosition(const engine::Vec3& p) {
  if (auto* rect = Object()->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({p.x, p.y});
    const engine::Vec3 now = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({now.x, now.y, p.z});
    return;
  }
  GetTransform().SetLocalPosition(p);
}

void MyShake::Start() {
  myOriginalPosition = LocalPosition();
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
  SetLocalPosition(myNewPosition);
  if (t > myShakeDuration) {
    myIsShaking = false;
    // Back home in the same frame, so the last sine position is never drawn.
    SetLocalPosition(myOriginalPosition);
    myShakeEnded();
  }
}
