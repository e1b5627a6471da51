#pragma once
// The game's particle bursts, sized for a playfield about 20 world units wide.

#include "engine/render/particle_system.h"

namespace looks {

engine::ParticleSettings BasketBurst();     // gold and white confetti fountain
engine::ParticleSettings GemBurst();        // cyan sparkles in every direction
engine::ParticleSettings LineBreakBurst();  // white chips falling from the broken bar

}  // namespace looks
