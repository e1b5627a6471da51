#pragma once
// Fixes the rendering quality and the frame rate once, before the first frame.

#include "engine/scene/component.h"

class MyQualitySettings : public engine::Component {
 public:
  void Start() override;
};
