#pragma once
// Turns its object steadily about its own x, y and/or z axes.

#include "engine/scene/component.h"

class MySpin : public engine::Component {
 public:
  bool mySpinX = false;
  bool mySpinY = false;
  bool mySpinZ = false;
  bool myReverse = false;
  float rpm = 0;

  void MyResetRotation();
  void Update() override;
};
