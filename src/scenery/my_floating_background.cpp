/*
 * Start takes the distance from the object's local z once, because Update then overwrites the
 * position each frame with the point at the screen's middle that far from the camera.
 */
#include "src/scenery/my_floating_background.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/transform.h"

void MyFloatingBackground::Start() {
  myDistance = GetTransform().LocalPosition().z;
  myCamera = engine::Camera::Main();
}

void MyFloatingBackground::Update() {
  engine::Camera* main = engine::Camera::Main();
  if (!main || !myCamera) return;
  const engine::Screen& screen = engine::Screen::Current();
  const engine::Vec3 centre = main->ScreenToWorldPoint(
      {float(screen.Width()) * 0.5f, float(screen.Height()) * 0.5f, myDistance});
  GetTransform().SetPosition(centre);
  // The view's height there; orthographicSize is half of it, so size 5 and aspect 0.5 scale to 5
  // by 10.
  const float d = myCamera->orthographic ? 2 * myCamera->orthographicSize
                                         : 2 * main->TanHalfFieldOfView() * myDistance;
  GetTransform().SetLocalScale({d * main->Aspect(), d, 1});
}
