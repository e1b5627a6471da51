#pragma once
// Compiled GL programs for each surface kind, the interface, lines and particles. Internal to
// engine/render; needs a current GL context.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/material.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram(const std::string& vertex, const std::string& fragment, const std::string& defines);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  uint32_t Id() const { return id_; }
  // Location of a uniform, -1 when the program has none by that name (cached).
  int Uniform(const std::string& name);

 private:
  uint32_t id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

// The vertex sources leave out their inputs: the renderer puts VertexInputs of the matching
// layout (vertex_layout.h) in front of them.
namespace shader_source {
extern const char* kSurfaceVertex;
// The surface fragment: the head (inputs, common uniforms, Shade, Albedo), a registered
// surface's source, then main, which picks the kind by its #define.
extern const char* kSurfaceFragmentHead;
extern const char* kSurfaceFragmentMain;
std::string SurfaceFragment(const std::string& surfaceSource);
extern const char* kUiVertex;
extern const char* kUiFragment;
extern const char* kLineVertex;
extern const char* kLineFragment;
extern const char* kParticleVertex;
extern const char* kParticleFragment;
// The #define that selects a surface kind in kSurfaceFragment.
const char* SurfaceDefine(ShaderKind kind);
}  // namespace shader_source

}  // namespace engine
