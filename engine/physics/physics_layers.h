#pragma once
// Named physics layers and which pairs of them collide. A GameObject's Layer() is the number.
// "Default" (0) and "UI" (5) always exist; a scene adds its own with Add.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr uint32_t kAll = 0xffffffffu;

  PhysicsLayers();
  PhysicsLayers(const PhysicsLayers&) = default;
  // Copies names and matrix (a scratch world taking the game's) and counts as a change, so the
  // world that owns this copy refilters its pairs.
  PhysicsLayers& operator=(const PhysicsLayers& other) {
    names_ = other.names_;
    matrix_ = other.matrix_;
    version_ = std::max(version_, other.version_) + 1;
    return *this;
  }

  // The layer's number, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The layer's name, or "" when the number is unused or out of range.
  const std::string& LayerToName(int layer) const;
  // The number of the layer with this name, adding it at the lowest free number if new.
  int Add(std::string_view name);
  // One bit per named layer: the mask a ray cast takes.
  uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

  void SetCollision(int a, int b, bool collide);
  bool Collide(int a, int b) const;
  // The layers that layer collides with, one bit each.
  uint32_t CollisionMask(int layer) const;
  // Moves on whenever the matrix changes, so the world can refilter its pairs.
  uint32_t Version() const { return version_; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
  uint32_t version_ = 0;
};

}  // namespace engine
