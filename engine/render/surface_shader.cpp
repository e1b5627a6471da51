/*
 * Keeps the game's own surface shaders in one process-wide list, where a surface's place in the
 * list fixes its kind. Registering turns a place into a kind and finding turns it back, so entries
 * are never removed or reordered.
 */
#include "engine/render/surface_shader.h"

#include <deque>

#include "engine/base/assert.h"

namespace engine {
namespace {
// A deque: registering more never moves the ones handed out.
std::deque<SurfaceShader>& RegisteredSurfaces() {
  static std::deque<SurfaceShader> surfaces;
  return surfaces;
}
}  // namespace

ShaderKind RegisterSurfaceShader(SurfaceShader shader) {
  auto& all = RegisteredSurfaces();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == shader.name) return ShaderKind(kBuiltInShaderKinds + int(i));
  // Checked before the push, so the new kind is at most 255.
  ENGINE_ASSERT(kBuiltInShaderKinds + all.size() < 256, "Too many surface shaders registered.");
  ENGINE_ASSERT(!shader.name.empty(), "A surface shader needs a name.");
  all.push_back(std::move(shader));
  return ShaderKind(kBuiltInShaderKinds + int(all.size()) - 1);
}

const SurfaceShader* FindSurfaceShader(ShaderKind kind) {
  const int i = int(kind) - kBuiltInShaderKinds;
  const auto& all = RegisteredSurfaces();
  return i >= 0 && size_t(i) < all.size() ? &all[size_t(i)] : nullptr;
}

}  // namespace engine
