#pragma once
// A material: which shader draws the surface, its named colour and number properties, a texture,
// and how it blends. Property names are the shader's uniform names ("_Color", "_Top", "_Bottom",
// "_Glossiness"...), so a component can write any property its shader reads.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

// The engine's own surfaces; a game adds its own with RegisterSurfaceShader (surface_shader.h),
// which hands out the kinds after these.
enum class ShaderKind : uint8_t {
  Unlit,     // _Color × _MainTex
  Lit,       // _Color × _MainTex, one sun and a sky fill, _Glossiness
  Gradient,  // vertical blend from _Bottom (v = 0) to _Top (v = 1), unlit: a backdrop
};
inline constexpr int kBuiltInShaderKinds = 3;

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit) : shader_(shader) {}
  Material(const Material& other) : Material(other.shader_) { *this = other; }
  Material& operator=(const Material& other) {
    const uint64_t serial = serial_;
    CopyFrom(other);
    serial_ = serial;
    return *this;
  }

  // Counts up with every material made: the renderer's tie-break, the same in every run.
  uint64_t Serial() const { return serial_; }

  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader) { shader_ = shader; }

  void SetColor(std::string_view name, const Color& color);
  // The property's colour, or opaque white if it was never set.
  Color GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0) const;

  std::shared_ptr<Texture> mainTexture;
  Vec2 textureScale{1, 1};
  // Blended over what is behind, drawn after every opaque surface, far to near.
  bool transparent = false;
  // Additive blending (glows, sparks), implies transparent.
  bool additive = false;
  bool doubleSided = false;
  // Off for a backdrop drawn first (a low queue): whatever follows draws over it, wherever it is.
  bool writesDepth = true;
  // Within one blend class, lower queues draw first.
  int renderQueue = 0;

  const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

 private:
  void CopyFrom(const Material& other) {
    shader_ = other.shader_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    mainTexture = other.mainTexture;
    textureScale = other.textureScale;
    transparent = other.transparent;
    additive = other.additive;
    doubleSided = other.doubleSided;
    writesDepth = other.writesDepth;
    renderQueue = other.renderQueue;
  }
  static uint64_t NextSerial() {
    static uint64_t made = 0;
    return ++made;
  }
  uint64_t serial_ = NextSerial();
  ShaderKind shader_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
