/*
 * Compiles GLSL into programs, sets their uniforms by name and holds the shader sources. A
 * ShaderProgram takes one of two forms: a linked program with both stages, or a pipeline joining
 * its own fragment program to a vertex program shared through SharedVertexStage. The shared stage
 * decides, by returning 0 from Program() when it is not separable. Use() and the setters hide the
 * difference: Find remembers which program holds each uniform, and the setters pick the matching
 * GL call. Compile and link errors are logged, not returned, so callers still get an object.
 */
#include "engine/render/shader_library.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"

#ifndef __EMSCRIPTEN__
#include <GLES3/gl31.h>
#endif

namespace engine {
namespace {
// The version directive must come before any other code, so this head precedes the defines. AT(n)
// expands to nothing here, and linking matches the stages' variables by name.
const char* kLinkedHead = "#version 300 es\nprecision highp float;\n#define AT(n)\n";

// Returns the shader even when compiling failed; the log names the cause, and linking it then
// fails and is reported by CheckLinked.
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

void CheckLinked(uint32_t program) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("RENDER: SHADER DOES NOT LINK: ") + log);
  }
}

#ifndef __EMSCRIPTEN__
// Stages compiled apart meet at explicit locations, which only ES 3.1's language has.
const char* kSeparableHead =
    "#version 310 es\nprecision highp float;\n#define AT(n) layout(location = n)\n";

// One stage linked alone into a program that pipelines combine with others.
uint32_t SeparableProgram(GLenum type, const std::string& source) {
  // The separable flag has to be set before linking to take effect, and without it
  // glUseProgramStages refuses the program. Deleting the shader while attached only marks it; GL
  // frees it along with the program.
  const uint32_t s = Compile(type, source);
  const uint32_t p = glCreateProgram();
  glProgramParameteri(p, GL_PROGRAM_SEPARABLE, GL_TRUE);
  glAttachShader(p, s);
  glLinkProgram(p);
  glDeleteShader(s);
  CheckLinked(p);
  return p;
}
#endif

}  // namespace

bool ContextCombinesStages() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 3.0 gives false, 3.1 and 3.2 true.
  return major > 3 || (major == 3 && minor >= 1);
#endif
}

SharedVertexStage::SharedVertexStage(std::string source, bool separable)
    : source_(std::move(source)), separable_(separable) {}

SharedVertexStage::~SharedVertexStage() {
  // With the context gone its objects are gone too, and there is nothing to make the GL call on.
  if (program_ && GpuContext::Alive()) glDeleteProgram(program_);
}

uint32_t SharedVertexStage::Program() {
#ifndef __EMSCRIPTEN__
  // Compiled on the first call, not in the constructor. A stage that is not separable keeps 0,
  // which tells ShaderProgram to link its own copy from Source().
  if (separable_ && !program_)
    program_ = SeparableProgram(GL_VERTEX_SHADER, kSeparableHead + source_);
#endif
  return program_;
}

ShaderProgram::ShaderProgram(const std::string& vertex, const std::string& fragment,
                             const std::string& defines) {
  // The defines go in front of both stages, each on the lines after the version head.
  const std::string head = kLinkedHead + defines + "\n";
  const uint32_t vs = Compile(GL_VERTEX_SHADER, head + vertex);
  const uint32_t fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  CheckLinked(id_);
}

ShaderProgram::ShaderProgram(std::shared_ptr<SharedVertexStage> vertex, const std::string& fragment,
                             const std::string& defines) {
  const uint32_t vertexProgram = vertex->Program();
  if (!vertexProgram) {
    // No pipelines here: a program of its own, like any other.
    ShaderProgram linked(vertex->Source(), fragment, defines);
    // The swap hands this object the linked program and leaves 0 in the temporary, whose
    // destructor then deletes nothing. vertex_ stays empty, so Find looks in id_ alone.
    std::swap(id_, linked.id_);
    return;
  }
#ifndef __EMSCRIPTEN__
  // Holding the stage keeps its program alive as long as this pipeline may draw with it.
  vertex_ = std::move(vertex);
  // Only the fragment stage gets the defines; the vertex stage is the same for every kind, which
  // is what lets them share it.
  id_ = SeparableProgram(GL_FRAGMENT_SHADER, kSeparableHead + defines + "\n" + fragment);
  glGenProgramPipelines(1, &pipeline_);
  glUseProgramStages(pipeline_, GL_VERTEX_SHADER_BIT, vertexProgram);
  glUseProgramStages(pipeline_, GL_FRAGMENT_SHADER_BIT, id_);
#endif
}

ShaderProgram::~ShaderProgram() {
  if (!GpuContext::Alive()) return;
#ifndef __EMSCRIPTEN__
  if (pipeline_) glDeleteProgramPipelines(1, &pipeline_);
#endif
  // For a pipeline this is the fragment program alone. The vertex program goes when the last
  // holder of the shared stage lets go.
  if (id_) glDeleteProgram(id_);
}

void ShaderProgram::Use() const {
#ifndef __EMSCRIPTEN__
  if (pipeline_) {
    // A program in use would win over the pipeline.
    glUseProgram(0);
    glBindProgramPipeline(pipeline_);
    return;
  }
#endif
  // A program in use takes precedence over a bound pipeline, so the pipeline need not be unbound.
  glUseProgram(id_);
}

const ShaderProgram::Slot& ShaderProgram::Find(std::string_view name) {
  auto it = slots_.find(name);
  if (it != slots_.end()) return it->second;
  std::string key(name);  // once a name: GL wants it ended by a zero
  // A location is valid only in the program it was asked of, so the slot keeps both. For a
  // pipeline the fragment stage is asked first, then the vertex stage, where u_model, for one, is
  // found.
  Slot slot{id_, glGetUniformLocation(id_, key.c_str())};
  if (slot.location < 0 && vertex_)
    slot = {vertex_->Program(), glGetUniformLocation(vertex_->Program(), key.c_str())};
  // A missing name is stored as well, so it costs one GL query rather than one per call. The
  // returned reference survives later inserts, since unordered_map does not move its elements.
  return slots_.emplace(std::move(key), slot).first->second;
}

// A pipeline's stages take their uniforms by program; a linked program, in use, directly (WebGL
// has only that form).
#ifdef __EMSCRIPTEN__
#define ENGINE_SET_UNIFORM(linkedCall, pipelineCall) \
  const Slot& s = Find(name);                        \
  if (s.location >= 0) linkedCall
#else
// With a pipeline no program is in use, so plain glUniform calls would have no target;
// glProgramUniform names it. The macro reads the caller's name parameter and may return from the
// calling method.
#define ENGINE_SET_UNIFORM(linkedCall, pipelineCall) \
  const Slot& s = Find(name);                        \
  if (s.location < 0) return;                        \
  if (pipeline_)                                     \
    pipelineCall;                                    \
  else                                               \
    linkedCall
#endif

// Samplers need this overload: GL accepts a texture unit only as an integer.
void ShaderProgram::Set(std::string_view name, int v) {
  ENGINE_SET_UNIFORM(glUniform1i(s.location, v), glProgramUniform1i(s.program, s.location, v));
}
void ShaderProgram::Set(std::string_view name, float v) {
  ENGINE_SET_UNIFORM(glUniform1f(s.location, v), glProgramUniform1f(s.program, s.location, v));
}
void ShaderProgram::Set(std::string_view name, float x, float y) {
  ENGINE_SET_UNIFORM(glUniform2f(s.location, x, y),
                     glProgramUniform2f(s.program, s.location, x, y));
}
void ShaderProgram::Set(std::string_view name, float x, float y, float z) {
  ENGINE_SET_UNIFORM(glUniform3f(s.location, x, y, z),
                     glProgramUniform3f(s.program, s.location, x, y, z));
}
void ShaderProgram::Set(std::string_view name, float x, float y, float z, float w) {
  ENGINE_SET_UNIFORM(glUniform4f(s.location, x, y, z, w),
                     glProgramUniform4f(s.program, s.location, x, y, z, w));
}
// GL_FALSE means no transpose: the nine floats are read column by column, as glm stores them.
void ShaderProgram::SetMat3(std::string_view name, const float* m) {
  ENGINE_SET_UNIFORM(glUniformMatrix3fv(s.location, 1, GL_FALSE, m),
                     glProgramUniformMatrix3fv(s.program, s.location, 1, GL_FALSE, m));
}
void ShaderProgram::SetMat4(std::string_view name, const float* m) {
  ENGINE_SET_UNIFORM(glUniformMatrix4fv(s.location, 1, GL_FALSE, m),
                     glProgramUniformMatrix4fv(s.program, s.location, 1, GL_FALSE, m));
}
#undef ENGINE_SET_UNIFORM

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
  // The fragment main does not test SURFACE; registered kinds reach Surface(n) through its #else.
  return "#define SURFACE 1";
}

// v_normal is normalised here and again per fragment, because interpolating between unit vectors
// shortens them.
const char* kSurfaceVertex = R"(
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
AT(0) out vec3 v_world;
AT(1) out vec3 v_normal;
AT(2) out vec3 v_local;
AT(3) out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normalize(u_normalMatrix * a_normal);
  v_local = a_position;
  v_uv = a_uv;
  gl_Position = u_viewProj * world;
}
)";

// Shade mixes ambient light by the normal's height: n.y of -1 takes the ground colour, 0 half of
// each, 1 the sky. Gloss sets both sharpness and strength of the highlight: 0.5 gives exponent 52
// at half strength, and 0 skips it. The edge light grows towards grazing angles: a dot product of
// 0.5 with the view gives 0.125 × 0.25, about 0.03 of the sky colour.
const char* kSurfaceFragmentHead = R"(
AT(0) in vec3 v_world;
AT(1) in vec3 v_normal;
AT(2) in vec3 v_local;
AT(3) in vec2 v_uv;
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

// Normals of back faces are flipped, so a double-sided material is lit on the side being seen.
// GRADIENT ignores _Color and texture: v of 0.25 gives three quarters _Bottom and one quarter
// _Top.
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

// Maps 0 to u_screen onto clip space -1 to 1, with y growing upwards: x of 200 on a screen 800
// wide gives -0.5.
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

// There is no model matrix, so positions must already be in world space.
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

// A round spot: alpha is full up to r = 0.55 and gone from r = 1. The centre is brightened by
// 0.35, falling to 0.175 at r = 0.25 and nothing at 0.5.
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

// The surface source comes after the head so it can call Shade and Albedo, and before main because
// GLSL needs Surface declared before its use.
std::string SurfaceFragment(const std::string& surfaceSource) {
  return std::string(kSurfaceFragmentHead) + surfaceSource + kSurfaceFragmentMain;
}

}  // namespace shader_source
}  // namespace engine
