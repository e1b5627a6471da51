#pragma once
// Compiled GL programs for each surface kind, the interface, lines and particles. Internal to
// engine/render; needs a current GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/material.h"

namespace engine {

// Whether the current context combines stages compiled apart into program pipelines (ES 3.1;
// never WebGL).
bool ContextCombinesStages();

// A vertex stage that several programs draw with. Made separable, where the context combines
// stages, it is compiled once for all of them and each program compiles only its fragment stage:
// a software rasteriser builds each vertex stage for its first draw at the cost of a fragment
// stage, so the scene's surfaces share one. Otherwise each program links its own copy.
class SharedVertexStage {
 public:
  SharedVertexStage(std::string source, bool separable);
  ~SharedVertexStage();
  SharedVertexStage(const SharedVertexStage&) = delete;
  SharedVertexStage& operator=(const SharedVertexStage&) = delete;
  const std::string& Source() const { return source_; }
  // The separable program of the stage, compiled on first use; 0 unless separable.
  uint32_t Program();

 private:
  std::string source_;
  bool separable_;
  uint32_t program_ = 0;
};

class ShaderProgram {
 public:
  // A program of its own two stages.
  ShaderProgram(const std::string& vertex, const std::string& fragment, const std::string& defines);
  // A fragment stage drawn over a shared vertex stage.
  ShaderProgram(std::shared_ptr<SharedVertexStage> vertex, const std::string& fragment,
                const std::string& defines);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  // Makes the program the one that draws.
  void Use() const;
  // Uniforms by name, on whichever stage declares them; a name neither declares is ignored. The
  // program must be in use.
  void Set(std::string_view name, int v);
  void Set(std::string_view name, float v);
  void Set(std::string_view name, float x, float y);
  void Set(std::string_view name, float x, float y, float z);
  void Set(std::string_view name, float x, float y, float z, float w);
  void SetMat3(std::string_view name, const float* columnMajor);
  void SetMat4(std::string_view name, const float* columnMajor);

 private:
  struct Slot {
    uint32_t program = 0;
    int location = -1;
  };
  // Cached; location -1 when no stage declares the name.
  const Slot& Find(std::string_view name);

  uint32_t id_ = 0;        // the linked program, or the fragment stage of a pipeline
  uint32_t pipeline_ = 0;  // 0 for a linked program
  std::shared_ptr<SharedVertexStage> vertex_;
  // Looked up by view, so a name given as a literal is not copied into a string each frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Slot, NameHash, std::equal_to<>> slots_;
};

// The vertex sources leave out their inputs: the renderer puts VertexInputs of the matching
// layout (vertex_layout.h) in front of them. What the surface stages hand over is marked AT(n):
// a location where the stages are compiled apart, nothing in a linked program.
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
