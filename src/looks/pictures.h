#pragma once
// The game's pictures, made in code: the court's planks, the backboard, the clouds, a dot.

#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace looks {

// Evenly spaced planks with soft grain, for the court floor.
std::shared_ptr<engine::Texture> WoodPlanks(int size);
// A white board with an orange frame and a target square above the rim.
std::shared_ptr<engine::Texture> Backboard(int width, int height);
// A soft cumulus seen from the side: overlapping puffs on a flat base, white on top, shaded
// blue-grey below, with feathered edges; seeded, twice as wide as high.
std::shared_ptr<engine::Texture> Cloud(uint32_t seed, int width);
// A round white dot with a dark violet rim and a soft edge: reads over the sky, a cloud and the
// white backboard alike.
std::shared_ptr<engine::Texture> RimmedDot(int size);

}  // namespace looks
