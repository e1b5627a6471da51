#pragma once
// Surfaces of a game's own, added to the engine's Unlit, Lit and Gradient. A surface is a piece
// of GLSL that the renderer compiles into its surface program on first use, with the engine's
// vertex stage, lights and material properties around it. The source declares the uniforms it
// reads beyond the common ones and defines
//
//   vec4 Surface(vec3 n)   // the fragment's colour; n is the unit normal facing the camera
//
// It may use the inputs v_world, v_normal, v_local (the mesh's own position), v_uv; the
// uniforms _Color, _Glossiness, _Emission, _MainTex, u_sunDirection, u_sunColor, u_skyAmbient,
// u_groundAmbient, u_cameraPosition; and the helpers Shade(albedo, n, gloss) (sun, sky fill and
// highlight) and Albedo() (_Color × _MainTex); and it may discard.
//
// Registration is once per process, usually while the game builds its scene; a name registered
// again gets its first kind back, so building a scene twice is harmless.

#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

struct SurfaceShader {
  std::string name;
  std::string source;
  // Colour properties with the value a material that never set them draws with.
  std::vector<std::pair<std::string, Color>> defaultColors;
};

ShaderKind RegisterSurfaceShader(SurfaceShader shader);
// The registered surface of a kind; none for the engine's own kinds and unknown ones.
const SurfaceShader* FindSurfaceShader(ShaderKind kind);

}  // namespace engine
