#pragma once
// The game's particle bursts, sized for a playfield about 20 world units wide.

#include "engine/render/particle_system.h"

namespace looks {

engine::ParticleSettings BasketBurst();     // gold and white confetti fountain
engine::ParticleSettings SwishBurst();      // a swish's extra: a wider, higher shower of gold
engine::ParticleSettings HoopFlash();       // one bright glow swelling over the rim, gone at once
engine::ParticleSettings GemBurst();        // cyan sparkles in every direction
engine::ParticleSettings LineBreakBurst();  // white chips falling from the broken bar

}  // namespace looks
