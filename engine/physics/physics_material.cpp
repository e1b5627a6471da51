/*
 * Merges one surface value from each of two colliders into the single value for their contact.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace engine {

float CombineMaterialValue(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
  // The larger enum value wins: 0.2 with Average against 0.8 with Maximum gives 0.8, not 0.5.
  switch (std::max(modeA, modeB)) {
    case PhysicsCombine::Average:
      return (a + b) * 0.5f;
    case PhysicsCombine::Minimum:
      return std::min(a, b);
    case PhysicsCombine::Multiply:
      return a * b;
    case PhysicsCombine::Maximum:
      return std::max(a, b);
  }
  return a;
}

}  // namespace engine
