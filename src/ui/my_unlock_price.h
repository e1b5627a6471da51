#pragma once
// Shows the price of the option centred in the chooser on the unlock buttons, so the button says
// what pressing it costs (and, on the red one, what is missing) without relying on its colour.

#include <vector>

#include "engine/canvas/label.h"
#include "engine/scene/component.h"

class MyPlayerManager;

class MyUnlockPrice : public engine::Component {
 public:
  MyPlayerManager* myPlayerManager = nullptr;
  std::vector<engine::Label*> myTextCosts;

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;
};
