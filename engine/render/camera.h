#pragma once
// A camera component: perspective (vertical field of view) or orthographic (half height), looking
// along its object's +z with +y up, x to the right on screen. Screen points are pixels from the
// bottom-left corner plus a depth in world units along the view direction.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view height, world units
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  // Render layers this camera draws, one bit per layer.
  uint32_t cullingMask = 0xffffffffu;
  // The main camera is what the game frames and what screen conversions use.
  bool isMain = true;
  // Width over height; follows the screen unless fixed.
  float Aspect() const;
  void SetAspect(float aspect) { fixedAspect_ = aspect; }
  void ResetAspect() { fixedAspect_ = 0; }

  // The first enabled main camera of the current scene, in the order they were enabled, or none.
  // Read several times a frame (drawing, view sizes, shakes), so it looks in a list of enabled
  // cameras rather than walking the scene.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
  // Also leaves the list when freed without notifications (a scene torn down directly).
  ~Camera() override;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // Half sizes of the view at a depth, world units.
  Vec2 HalfExtentsAtDepth(float depth) const;
  // tan(fieldOfView / 2): a perspective view is 2 × this × the distance high. Every view-size
  // measure goes through it, so they agree to the bit.
  float TanHalfFieldOfView() const;

 private:
  float fixedAspect_ = 0;
};

}  // namespace engine
