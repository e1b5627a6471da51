#include "engine/render/shader_library.h"

#include <string>

#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"

namespace engine {
namespace {
uint32_t Compile(GLenum type, const std::string& source) {
  const uint32_t s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("RENDER: SHADER DOES NOT COMPILE: ") + log);
  }
  return s;
}
}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertex, const std::string& fragment,
                             const std::string& defines) {
  const std::string head = "#version 300 es\nprecision highp float;\n" + defines + "\n";
  const uint32_t vs = Compile(GL_VERTEX_SHADER, head + vertex);
  const uint32_t fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    Log::Error(std::string("RENDER: SHADER DOES NOT LINK: ") + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (id_ && GpuContext::Alive()) glDeleteProgram(id_);
}

int ShaderProgram::Uniform(const std::string& name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name.c_str());
  locations_.emplace(name, loc);
  return loc;
}

namespace shader_source {

const char* SurfaceDefine(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Unlit:
      return "#define UNLIT 1";
    case ShaderKind::Lit:
      return "#define LIT 1";
    case ShaderKind::Gradient:
      return "#define GRADIENT 1";
  }
  return "#define SURFACE 1";
}

const char* kSurfaceVertex = R"(
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normalize(u_normalMatrix * a_normal);
  v_local = a_position;
  v_uv = a_uv;
  gl_Position = u_viewProj * world;
}
)";

const char* kSurfaceFragmentHead = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_uv;
uniform vec4 _Color;
uniform vec4 _Top;
uniform vec4 _Bottom;
uniform float _Glossiness;
uniform float _Emission;
uniform sampler2D _MainTex;
uniform float u_hasTexture;
uniform vec2 u_textureScale;
uniform vec3 u_sunDirection;   // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPosition;
out vec4 fragColor;

vec3 Shade(vec3 albedo, vec3 n, float gloss) {
  vec3 l = normalize(u_sunDirection);
  vec3 v = normalize(u_cameraPosition - v_world);
  float diffuse = max(dot(n, l), 0.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float highlight = gloss > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss : 0.0;
  // A cube multiplied out: the software rasteriser builds a general power from an exponential and
  // a logarithm, a large part of each lit program's first-frame compile.
  float away = 1.0 - max(dot(n, v), 0.0);
  float edge = away * away * away * 0.25;
  return albedo * (ambient + u_sunColor * diffuse) + u_sunColor * highlight + edge * u_skyAmbient;
}

vec4 Albedo() {
  vec4 c = _Color;
  // Pictures are stored top row first; v grows upwards.
  if (u_hasTexture > 0.5) c *= texture(_MainTex, vec2(v_uv.x, 1.0 - v_uv.y) * u_textureScale);
  return c;
}

)";

const char* kSurfaceFragmentMain = R"(
void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
#if defined(UNLIT)
  vec4 c = Albedo();
  fragColor = c;
#elif defined(LIT)
  vec4 c = Albedo();
  vec3 rgb = Shade(c.rgb, n, _Glossiness) + c.rgb * _Emission;
  fragColor = vec4(rgb, c.a);
#elif defined(GRADIENT)
  float t = clamp(v_uv.y, 0.0, 1.0);
  fragColor = mix(_Bottom, _Top, t);
#else
  fragColor = Surface(n);
#endif
}
)";

const char* kUiVertex = R"(
uniform vec2 u_screen;
out vec2 v_local;
out vec2 v_half;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_params;
out vec4 v_outline;
void main() {
  v_outline = a_outline;
  v_local = a_local;
  v_half = a_half;
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 v_local;
in vec2 v_half;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_params;
in vec4 v_outline;
uniform sampler2D u_atlas;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  int mode = int(v_params.x + 0.5);
  // Taken here, outside any branch, where every pixel of a block computes them.
  vec2 uvRight = dFdx(v_uv), uvUp = dFdy(v_uv);
  vec4 c = v_color;
  float alpha = 1.0;
  if (mode == 1) {
    float r = min(v_params.y, min(v_half.x, v_half.y));
    vec2 q = abs(v_local) - v_half + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    alpha = clamp(0.5 - d, 0.0, 1.0);
  } else if (mode == 2 || mode == 3) {
    vec2 p = v_local / max(v_half, vec2(1e-3));
    float d = (length(p) - 1.0) * min(v_half.x, v_half.y);
    alpha = clamp(0.5 - d, 0.0, 1.0);
    if (mode == 3) alpha *= clamp(0.5 + d + v_params.z, 0.0, 1.0);
  } else if (mode == 4) {
    c *= texture(u_texture, v_uv);
  } else if (mode == 5) {
    // r: the glyph or icon; g: its soft edge. The edge, and under it the same edge dropped down
    // and right as a shadow, go behind the fill in the outline's colour.
    vec2 cover = texture(u_atlas, v_uv).rg;
    float fill = c.a * cover.r;
    if (v_outline.a > 0.0) {
      vec2 drop = v_params.y * (0.45 * uvRight - uvUp);
      float shadow = textureLod(u_atlas, v_uv - drop, 0.0).g * 0.5;
      float under = v_outline.a * (1.0 - (1.0 - cover.g) * (1.0 - shadow));
      float a = fill + under * (1.0 - fill);
      c.rgb = a > 0.0 ? (c.rgb * fill + v_outline.rgb * under * (1.0 - fill)) / a : c.rgb;
      fill = a;
    }
    c.a = fill;
  }
  fragColor = vec4(c.rgb, c.a * alpha);
}
)";

const char* kLineVertex = R"(
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kLineFragment = R"(
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
)";

const char* kParticleVertex = R"(
uniform mat4 u_viewProj;
out vec2 v_corner;
out vec4 v_color;
void main() {
  v_corner = a_corner;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 fragColor;
void main() {
  float r = length(v_corner);
  float a = 1.0 - smoothstep(0.55, 1.0, r);
  float core = 1.0 - smoothstep(0.0, 0.5, r);
  fragColor = vec4(v_color.rgb + core * 0.35, v_color.a * a);
}
)";

std::string SurfaceFragment(const std::string& surfaceSource) {
  return std::string(kSurfaceFragmentHead) + surfaceSource + kSurfaceFragmentMain;
}

}  // namespace shader_source
}  // namespace engine
