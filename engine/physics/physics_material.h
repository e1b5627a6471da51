#pragma once
// How two touching surfaces bounce and slide. When the two colliders ask for different combine
// modes, the one listed later wins (Average < Minimum < Multiply < Maximum).

namespace engine {

enum class PhysicsCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
  float bounciness = 0;  // 0 keeps no normal speed, 1 keeps all of it
  float friction = 0.6f;
  PhysicsCombine frictionCombine = PhysicsCombine::Average;
  PhysicsCombine bounceCombine = PhysicsCombine::Average;
};

float CombineMaterialValue(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

}  // namespace engine
