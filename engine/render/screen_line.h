#pragma once
// A screen-space line: thin lines of a fixed pixel width through points in the local space of its
// object, redrawn every frame while it lives. Depth-tested, so scene geometry can hide it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  static Color32 From(const Color& c);
  friend bool operator==(const Color32&, const Color32&) = default;
};

class ScreenLine : public Component {
 public:
  enum class Kind : uint8_t {
    Discrete,    // points 0–1, 2–3, ... are separate segments; an odd last point draws nothing
    Continuous,  // one polyline through every point
  };
  std::string lineName;
  std::vector<Vec3> points;  // local space of the object
  Color32 color;
  float widthPixels = 1;  // as wide as the driver allows; at least 1
  Kind kind = Kind::Discrete;
  // Drawn into the 3D scene (depth-tested) rather than over it.
  bool in3D = true;

  // The segments to draw, in world space, as pairs of end points.
  void WorldSegments(std::vector<Vec3>& out) const;
};

}  // namespace engine
