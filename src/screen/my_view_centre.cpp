/*
 * Place follows the camera's forward ray to the plane z = 0 and puts the object there.
 */
#include "src/screen/my_view_centre.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void MyViewCentre::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myCamera);
}

void MyViewCentre::Place() {
  if (!myCamera) return;
  const engine::Vec3 eye = myCamera->GetTransform().Position();
  const engine::Vec3 ahead = myCamera->GetTransform().Forward();
  // Where the view's axis meets the plane z = 0.
  if (ahead.z == 0) return;
  // Eye (0, 2, -8) looking along (0, -0.6, 0.8) gives factor 10 and the point (0, -4, 0).
  const engine::Vec3 centre = eye + ahead * (-eye.z / ahead.z);
  GetTransform().SetPosition({centre.x, centre.y, 0});
}
