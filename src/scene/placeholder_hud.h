#pragma once
// A stand-in intro screen (title, best score, gem count, play and round buttons) drawn straight
// into the frame's interface list until the canvas's own windows are in the scene. It only draws;
// it takes no input. Laid out in reference pixels of a 1080 × 1920 screen, scaled to the screen
// and kept inside its safe area.

#include "engine/scene/component.h"

class PlaceholderHud : public engine::Component {
 public:
  int bestScore = 0;
  int gems = 0;
  void LateUpdate() override;
};
