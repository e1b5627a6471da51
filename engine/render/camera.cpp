/*
 * Turns a camera object's placement and lens settings into view and projection matrices, and
 * converts points between screen pixels and the world. Enabling a camera puts it in one shared
 * list, disabling or destroying it takes it out, and the main-camera lookup scans that list. Both
 * point conversions take their half extents from the same function, so one undoes the other at any
 * depth where those extents are not zero.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

float Camera::Aspect() const {
  if (fixedAspect_ > 0) return fixedAspect_;
  if (const Screen* s = Screen::TryCurrent()) return float(s->Width()) / float(s->Height());
  // The same shape as the 1080 × 1920 the point conversions assume without a Screen.
  return 9.0f / 16.0f;
}

namespace {
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  std::erase(EnabledCameras(), this);
}

Camera::~Camera() {
  std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  // The list is shared by all scenes, hence the scene check.
  for (Camera* c : EnabledCameras())
    if (c->isMain && &c->GetScene() == scene && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Scale is left out, so a scaled object does not stretch the view.
  Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // Camera space looks along +z; GL's clip space along −z: mirror z only, so x stays right.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(fieldOfView * kDegToRad, Aspect(), nearClip, farClip);
}

float Camera::TanHalfFieldOfView() const {
  return std::tan(fieldOfView * 0.5f * kDegToRad);
}

Vec2 Camera::HalfExtentsAtDepth(float depth) const {
  // At 60 degrees and depth 10 the half height is about 5.77; a 1080 × 1920 screen makes the half
  // width about 3.25.
  const float halfHeight = orthographic ? orthographicSize : depth * TanHalfFieldOfView();
  return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Screen* s = Screen::TryCurrent();
  const float w = s ? float(s->Width()) : 1080.0f, h = s ? float(s->Height()) : 1920.0f;
  const Vec2 ndc(2 * screen.x / w - 1, 2 * screen.y / h - 1);
  const Vec2 half = HalfExtentsAtDepth(screen.z);
  const Vec3 local(ndc.x * half.x, ndc.y * half.y, screen.z);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Screen* s = Screen::TryCurrent();
  const float w = s ? float(s->Width()) : 1080.0f, h = s ? float(s->Height()) : 1920.0f;
  const Transform& t = GetTransform();
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const Vec2 half = HalfExtentsAtDepth(local.z);
  // At depth 0 a perspective view has no extent to divide by, so the screen's centre stands in.
  // Behind the camera the extents turn negative and mirror x and y; the negative depth returned
  // tells such points apart.
  if (half.x == 0 || half.y == 0) return {w * 0.5f, h * 0.5f, local.z};
  return {(local.x / half.x + 1) * 0.5f * w, (local.y / half.y + 1) * 0.5f * h, local.z};
}

}  // namespace engine
