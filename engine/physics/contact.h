#pragma once
// What a component learns when its collider starts touching another solid collider.

#include "engine/math/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Contact {
  Collider* thisCollider = nullptr;   // the collider on the receiving side
  Collider* otherCollider = nullptr;  // the collider that was hit
  Vec3 point{0};                      // world point where they touch
  Vec3 normal{0};                     // unit, from the other collider towards this one
  Vec3 relativeVelocity{0};           // this side's velocity minus the other's, before the hit

  GameObject* OtherObject() const;
  Rigidbody* OtherRigidbody() const;
};

}  // namespace engine
