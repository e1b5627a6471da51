#pragma once
// Keeps the lower edge of a stretched interface element a gap above where a world point shows on
// the screen: a block of the interface sits over a scene object (the intro's resting ball) on
// every screen shape, however the camera frames the scene.

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyStayAbove : public engine::Component {
 public:
  engine::GameObject* myTarget = nullptr;
  // World units above the target's position (its radius, for a ball).
  float myWorldRise = 0;
  // Canvas units between the point and the element's lower edge.
  float myGap = 0;
  engine::Camera* myCamera = nullptr;

  void OnCreate() override { Place(); }
  // After the framing has placed the camera this frame.
  void LateUpdate() override { Place(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Place();
};
