#pragma once
// Keeps an interface element stretched over the screen's safe area, so what lies inside it clears
// notches, rounded corners and the home bar. Its parent must cover the whole screen (a stretched
// window root or the canvas itself). Follows the screen every frame, so a rotation or a new
// profile is picked up at once.

#include "engine/scene/component.h"

class SafeAreaFit : public engine::Component {
 public:
  void OnCreate() override { Fit(); }
  void Update() override { Fit(); }
  // Sets the anchors to the safe area's fractions of the screen now.
  void Fit();
};
