#pragma once
// The chooser's unlock control: two buttons in one place, green when the player can pay for the
// centred ball and red when not, and a shaker that wiggles the pair when an unlock fails. At most
// one of the two is shown; with the centred ball already unlocked, neither.

#include "engine/canvas/button.h"
#include "engine/canvas/fade_group.h"
#include "engine/canvas/image.h"
#include "engine/flow/tween.h"
#include "engine/scene/component.h"
#include "src/screen/my_shake.h"

// One of the pair. Shown or hidden by fading its image; a hidden one cannot be pressed, whatever
// its alpha on the way out.
class MyButtonUnlockButton : public engine::Component {
 public:
  engine::Image* myImage = nullptr;
  engine::Button* myButton = nullptr;
  // The labels and icons on the button, faded with its image (optional).
  engine::FadeGroup* myContents = nullptr;

  void MySetActive(bool active);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Tween myTween;
  float myTweenTarget = -1;
};

class MyButtonUnlock : public engine::Component {
 public:
  enum class MyButtonUnlockStatus {
    MyBallIsUnlocked = 0,
    MyBallIsLockedCanUnlock = 1,
    MyBallIsLockedCannotUnlock = 2,
  };

  MyButtonUnlockButton* myGreen = nullptr;
  MyButtonUnlockButton* myRed = nullptr;
  ::MyShake* myShake = nullptr;

  void MyChangeStatus(MyButtonUnlockStatus status);
  // A sideways wiggle: the refusal of a failed unlock.
  void MyShake();

  void RemapReferences(const engine::CloneMap& map) override;
};
