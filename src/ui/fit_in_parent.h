#pragma once
// Scales an interface element uniformly, never above 1, so that its own size fits inside its
// parent's rectangle: a block laid out for a tall phone keeps its proportions on a short screen
// instead of running into its neighbours. Follows the screen every frame.

#include "engine/scene/component.h"

class FitInParent : public engine::Component {
 public:
  void OnCreate() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};
