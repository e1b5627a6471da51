#pragma once
// Keeps its object at the centre of the main camera's view, in the plane z = 0. The game's rules
// put y = 0 at the view's centre, while the framing centres the camera on the playfield between
// uneven bands, so the two differ by up to a unit on some phones: the hoop and the balls hang
// from an object carrying this.

#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyViewCentre : public engine::Component {
 public:
  engine::Camera* myCamera = nullptr;

  void Start() override { Place(); }
  // After the framing has placed the camera this frame.
  void LateUpdate() override { Place(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Place();
};
