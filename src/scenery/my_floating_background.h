#pragma once
// Keeps a backdrop quad glued to the main camera: centred in the view at a fixed distance and
// scaled to fill the whole view there.

#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyFloatingBackground : public engine::Component {
 public:
  float myDistance = 0;
  engine::Camera* myCamera = nullptr;

  void Start() override;
  void Update() override;
};
