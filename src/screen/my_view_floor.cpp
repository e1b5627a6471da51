/*
 * Place measures the perspective view's height at the distance of a point given in the parent's
 * space, then sets the object's local y from it.
 */
#include "src/screen/my_view_floor.h"

#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void MyViewFloor::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myCamera);
}

void MyViewFloor::Place() {
  engine::GameObject* parent = Object()->Parent();
  if (!myCamera || !parent || myCamera->orthographic) return;
  const engine::Vec3 hoop = parent->GetTransform().TransformPoint(myFarthestHoop);
  const float d = glm::distance(hoop, myCamera->GetTransform().Position());
  const float height = d * 2 * std::tan(myCamera->fieldOfView * 0.5f * engine::kDegToRad);
  engine::Vec3 p = GetTransform().LocalPosition();
  // Height 20 and lift 1 give y = -9, counted from the parent's origin.
  p.y = -0.5f * height + myLift;
  GetTransform().SetLocalPosition(p);
}
