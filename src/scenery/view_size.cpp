/*
 * Both view queries go through a pair of replaceable function pointers that start out at the
 * camera formulas. Without a main camera those formulas give 0, as they do for a perspective
 * camera without a target.
 */
#include "src/scenery/view_size.h"

#include <cmath>

#include "engine/render/camera.h"

namespace scenery {

namespace {

float CameraHeight(engine::GameObject* target) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return 0;
  if (camera->orthographic) return std::abs(camera->ScreenToWorldPoint({0, -1, 0}).y) * 2;
  const float d =
      target ? glm::length(target->GetTransform().Position() - camera->GetTransform().Position())
             : 0;
  // At distance 10 a field of view of 90 degrees gives a height of 20.
  return d * 2 * std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
}

float CameraWidth(engine::GameObject* target) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return 0;
  if (camera->orthographic) return std::abs(camera->ScreenToWorldPoint({1, 0, 0}).x) * 2;
  return CameraHeight(target) * camera->Aspect();
}

ViewMeasure width_ = &CameraWidth;
ViewMeasure height_ = &CameraHeight;

}  // namespace

float ViewWidth(engine::GameObject* target) {
  return width_(target);
}
float ViewHeight(engine::GameObject* target) {
  return height_(target);
}

void SetViewSize(ViewMeasure width, ViewMeasure height) {
  // The fallback keeps both pointers non-null, so the queries can call them untested.
  width_ = width ? width : &CameraWidth;
  height_ = height ? height : &CameraHeight;
}

}  // namespace scenery
