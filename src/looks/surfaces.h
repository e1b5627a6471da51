#pragma once
// The game's own surface shaders, registered with the engine the first time each is asked for.

#include "engine/render/material.h"

namespace looks {

// Pebbled _Color leather with dark _SeamColor seams, lit.
engine::ShaderKind BasketballSurface();
// Soft white puffs: _Color with _ShadeColor underneath, edges fade out.
engine::ShaderKind CloudSurface();
// Diamond mesh of cord in _Color over the surface's uv, the rest cut away.
engine::ShaderKind NetSurface();

}  // namespace looks
