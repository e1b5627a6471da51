#pragma once
// The game's own shapes, made in code.

#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"

namespace looks {

// A faceted jewel: crown and pavilion with flat faces, about 1 unit tall.
std::shared_ptr<engine::Mesh> MakeGem(int facets);
// A soft cumulus made of overlapping flattened puffs, about 2 × 1 units, seeded.
std::shared_ptr<engine::Mesh> MakeCloud(uint32_t seed);

}  // namespace looks
