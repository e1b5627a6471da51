/*
 * The camera stored by OnCreate decides the projection and the distance, while the current main
 * camera supplies the lens values; if either or the target is missing, the size is 0.
 */
#include "src/screen/my_screen_size.h"

#include <cmath>

void MyScreenSize::OnCreate() {
  myCamera = engine::Camera::Main();
}

float MyScreenSize::MyScreenHeight(const engine::GameObject* targetObject) const {
  engine::Camera* main = engine::Camera::Main();
  if (!myCamera || !main || !targetObject) return 0;
  if (myCamera->orthographic) return std::abs(main->ScreenToWorldPoint({0, -1, 0}).y) * 2;
  const float d =
      glm::distance(targetObject->GetTransform().Position(), myCamera->GetTransform().Position());
  // At distance 10 a half-angle tangent of 0.5 gives height 10.
  return d * 2 * main->TanHalfFieldOfView();
}

float MyScreenSize::MyScreenWidth(const engine::GameObject* targetObject) const {
  engine::Camera* main = engine::Camera::Main();
  if (!myCamera || !main || !targetObject) return 0;
  if (myCamera->orthographic) return std::abs(main->ScreenToWorldPoint({1, 0, 0}).x) * 2;
  return MyScreenHeight(targetObject) * main->Aspect();
}
