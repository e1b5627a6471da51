#pragma once
// Keeps its object (the court) at the bottom of the view, just under the lowest point a ball is
// thrown from. A ball is thrown from 2 units above the bottom edge of the view as measured at the
// hoop, and the view measured at a hoop off the camera's axis is a little taller, so the lowest
// throw comes with the farthest hoop: the floor sits there, and no throw starts inside it.

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyViewFloor : public engine::Component {
 public:
  engine::Camera* myCamera = nullptr;
  // The farthest place of the hoop, local to this object's parent.
  engine::Vec3 myFarthestHoop{8, 4, 0};
  // Height of the floor above the bottom edge of the view measured there.
  float myLift = 1;

  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Place();
};
