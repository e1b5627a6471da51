#pragma once
// Vector and rotation types shared by the whole engine. glm does the arithmetic; this header fixes
// the conventions: y is up, angles in the interface are degrees, Euler angles turn Z, then X, then
// Y (roll, pitch, yaw), the order a level editor shows.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue, alpha in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static Color Lerp(const Color& from, const Color& to, float t);
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// Euler degrees (x, y, z) applied as Z, then X, then Y.
Quat QuatFromEulerDegrees(const Vec3& degrees);
// Inverse of the above; each angle in [0, 360).
Vec3 EulerDegreesFromQuat(const Quat& q);

}  // namespace engine
