/*
 * Converts colours to bytes and appends a line's points to the caller's list as world-space pairs.
 */
#include "engine/render/screen_line.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Color32 Color32::From(const Color& c) {
  // Clamped first, so 1.5 gives 255; 0.5 gives 127.5, rounded to 128.
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void ScreenLine::WorldSegments(std::vector<Vec3>& out) const {
  const Mat4 m = GetTransform().LocalToWorld();
  auto world = [&](const Vec3& p) { return Vec3(m * Vec4(p, 1)); };
  if (kind == Kind::Discrete) {
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
      out.push_back(world(points[i]));
      out.push_back(world(points[i + 1]));
    }
  } else {
    // Inner points are written twice: 4 points give 3 segments.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      out.push_back(world(points[i]));
      out.push_back(world(points[i + 1]));
    }
  }
}

}  // namespace engine
