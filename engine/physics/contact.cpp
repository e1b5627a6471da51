/*
 * Reaches the other side's object and rigid body through its collider, or gives null without one.
 */
#include "engine/physics/contact.h"

#include "engine/physics/collider.h"

namespace engine {

GameObject* Contact::OtherObject() const {
  return otherCollider ? otherCollider->Object() : nullptr;
}

Rigidbody* Contact::OtherRigidbody() const {
  return otherCollider ? otherCollider->AttachedRigidbody() : nullptr;
}

}  // namespace engine
