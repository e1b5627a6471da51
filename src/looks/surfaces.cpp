/*
 * Registers three surface shaders, each a name, a GLSL text that defines Surface, and defaults for
 * its extra uniforms. A static local in each function registers on the first call and returns the
 * same kind afterwards, so materials can ask freely. Surface takes the normal and returns colour
 * with alpha; the ball and the net pass through Shade, while the cloud mixes its own light.
 */
#include "src/looks/surfaces.h"

#include "engine/render/surface_shader.h"

namespace looks {

// The pattern comes from the normalised local position, not a uv, so the mesh must be centred on
// its own origin. The curved seams lie at 0.82 from the middle where p.y is 0 and bend in towards
// 0.46 as it nears 1 or -1.
engine::ShaderKind BasketballSurface() {
  static const engine::ShaderKind kind = engine::RegisterSurfaceShader({
      "basketball",
      R"(
uniform vec4 _SeamColor;

// Distance on the unit sphere to the nearest seam: the vertical and horizontal great circles and
// the two curved seams either side, bowed outwards at the middle as on a real ball.
float SeamDistance(vec3 p) {
  float d = min(abs(p.x), abs(p.y));
  float curve = 0.46 + 0.36 * (1.0 - p.y * p.y);
  return min(d, abs(abs(p.x) - curve) * 0.85);
}

vec4 Surface(vec3 n) {
  vec3 p = normalize(v_local);
  float seam = SeamDistance(p);
  float width = 0.035;
  // The seam's edge blends over at least a pixel and a half, however small the ball is drawn.
  float soft = max(width * 0.2, fwidth(seam) * 0.75);
  float line = 1.0 - smoothstep(width * 0.8 - soft, width * 0.8 + soft, seam);
  // Pebbled leather: a fine bump pattern darkens the orange a little.
  float pebble = sin(p.x * 90.0) * sin(p.y * 90.0) * sin(p.z * 90.0);
  vec3 albedo = _Color.rgb * (0.93 + 0.07 * pebble);
  albedo = mix(albedo, _SeamColor.rgb, line);
  float gloss = mix(_Glossiness, 0.05, line);
  return vec4(Shade(albedo, n, gloss), _Color.a);
}
)",
      {{"_SeamColor", {0.1f, 0.05f, 0.03f, 1}}},
  });
  return kind;
}

// facing falls to 0 where the surface turns edge-on to the camera, and alpha fades out below 0.45,
// which hides the hard outline of the puffs. A sideways normal (n.y = 0) gets an even mix of the
// two colours.
engine::ShaderKind CloudSurface() {
  static const engine::ShaderKind kind = engine::RegisterSurfaceShader({
      "cloud",
      R"(
uniform vec4 _ShadeColor;

vec4 Surface(vec3 n) {
  vec3 v = normalize(u_cameraPosition - v_world);
  float facing = abs(dot(n, v));
  float up = n.y * 0.5 + 0.5;
  vec3 rgb = mix(_ShadeColor.rgb, _Color.rgb, smoothstep(0.1, 0.9, up));
  rgb += vec3(0.06) * max(dot(n, normalize(u_sunDirection)), 0.0);
  float alpha = _Color.a * smoothstep(0.0, 0.45, facing);
  return vec4(rgb, alpha);
}
)",
      {{"_ShadeColor", {0.75f, 0.8f, 0.9f, 1}}},
  });
  return kind;
}

// The 14 cells around must stay a whole number, or the cords would not meet where u wraps from 1
// to 0. Nearly empty pixels are discarded, so they leave no depth in the holes.
engine::ShaderKind NetSurface() {
  static const engine::ShaderKind kind = engine::RegisterSurfaceShader({
      "net",
      R"(
vec4 Surface(vec3 n) {
  // Diamond mesh: two families of diagonal cords over (u around, v down the net).
  vec2 g = vec2(v_uv.x * 14.0, v_uv.y * 5.0);
  vec2 a = abs(fract(vec2(g.x + g.y, g.x - g.y)) - 0.5);
  float d = min(a.x, a.y);
  // The cord's edge blends over at least a pixel and a half, however far the net is.
  float soft = max(0.03, fwidth(d) * 0.75);
  float cord = 1.0 - smoothstep(0.08 - soft, 0.08 + soft, d);
  if (cord < 0.05) discard;
  vec3 rgb = Shade(_Color.rgb, n, 0.0);
  return vec4(rgb, _Color.a * cord);
}
)",
      {},
  });
  return kind;
}

}  // namespace looks
