#pragma once
// Dots along a path in one mesh and one material, so a dotted flight costs one draw.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace looks {

struct Dot {
  engine::Vec3 centre{0};
  float radius = 0;
};

// Flat round dots facing the camera (−z).
std::shared_ptr<engine::Mesh> DotTrail(const std::vector<Dot>& dots);
// Their look: rimmed white dots, blended, unlit.
std::shared_ptr<engine::Material> DotTrailMaterial();

}  // namespace looks
