/*
 * Keeps 32 name slots and a symmetric matrix of colliding layers, one 32-bit row per layer. A name
 * resolves to an index, which then serves both as a row and as a bit within the other rows.
 * SetCollision writes both halves of a pair and moves the version on, which tells the world to
 * refilter.
 */
#include "engine/physics/physics_layers.h"

#include "engine/base/assert.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  names_[kDefault] = "Default";
  names_[kUI] = "UI";
  matrix_.fill(kAll);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Free slots hold empty names, so without this test an empty query would return the first free
  // slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[size_t(i)] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[size_t(layer)] : none;
}

int PhysicsLayers::Add(std::string_view name) {
  ENGINE_ASSERT(!name.empty(), "A physics layer needs a name.");
  // Adding a name twice gives the same number. With only 0 and 5 taken, the first new name gets 1
  // and the fifth gets 6.
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < kCount; ++i) {
    if (names_[size_t(i)].empty()) {
      names_[size_t(i)] = std::string(name);
      return i;
    }
  }
  ENGINE_ASSERT(false, "All 32 physics layers are taken.");
  return -1;
}

uint32_t PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << unsigned(layer);
  return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  ENGINE_ASSERT(a >= 0 && a < kCount && b >= 0 && b < kCount,
                "Physics layers are numbered 0 to 31.");
  // SetCollision(0, 5, false) clears bit 5 of row 0 and bit 0 of row 5, so Collide answers alike
  // in either order.
  const uint32_t bitA = 1u << unsigned(a), bitB = 1u << unsigned(b);
  if (collide) {
    matrix_[size_t(a)] |= bitB;
    matrix_[size_t(b)] |= bitA;
  } else {
    matrix_[size_t(a)] &= ~bitB;
    matrix_[size_t(b)] &= ~bitA;
  }
  ++version_;
}

bool PhysicsLayers::Collide(int a, int b) const {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  return (matrix_[size_t(a)] >> unsigned(b)) & 1u;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
  return layer >= 0 && layer < kCount ? matrix_[size_t(layer)] : 0;
}

}  // namespace engine
