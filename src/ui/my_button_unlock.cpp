#include "src/ui/my_button_unlock.h"

#include "engine/canvas/ui_tweens.h"
#include "engine/scene/clone_map.h"

namespace {
constexpr float kFadeSeconds = 0.25f;
}

void MyButtonUnlockButton::MySetActive(bool active) {
  if (myButton) myButton->SetEnabled(active);
  if (!myImage) return;
  myImage->raycastTarget = active;
  const float target = active ? 1.0f : 0.0f;
  // The status comes every frame. A fade restarted every frame would never move (a tween counts
  // its time from the frame after it was made), so a fade already heading there runs on.
  if (myTween.IsActive() && myTweenTarget == target) return;
  myTween.Kill(false);
  myTweenTarget = target;
  engine::Image* image = myImage;
  engine::FadeGroup* contents = myContents;
  if (contents) contents->alpha = image->Alpha();
  if (image->Alpha() == target) return;
  myTween =
      engine::TweenFloat(*image, image->Alpha(), target, kFadeSeconds, [image, contents](float a) {
        image->SetAlpha(a);
        if (contents) contents->alpha = a;
      });
}

void MyButtonUnlockButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myImage);
  map.Remap(myButton);
  map.Remap(myContents);
}

void MyButtonUnlock::MyChangeStatus(MyButtonUnlockStatus status) {
  if (myGreen) myGreen->MySetActive(status == MyButtonUnlockStatus::MyBallIsLockedCanUnlock);
  if (myRed) myRed->MySetActive(status == MyButtonUnlockStatus::MyBallIsLockedCannotUnlock);
}

void MyButtonUnlock::MyShake() {
  if (myShake) myShake->MyShakeObject({15, 0, 0}, 0.3f, 1.5f);
}

void MyButtonUnlock::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myGreen);
  map.Remap(myRed);
  map.Remap(myShake);
}
