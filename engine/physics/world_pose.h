#pragma once
// Private to engine/physics: where colliders stand, shared by building the world and stepping it.

#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace engine::physics_detail {

inline btTransform Pose(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// World position and rotation of a collider's shape: its object's, moved by the scaled center.
inline void ColliderPose(const Collider& c, Vec3& position, Quat& rotation, Vec3& scale) {
  const Placement p = PlacementOf(c.GetTransform());
  position = p.Apply(c.Center());
  rotation = p.rotation;
  scale = p.lossyScale;
}

// Whether the collider's object and parents still have the local poses RememberChain saw.
inline bool SameChain(const ColliderSlot& s) {
  int i = 0;
  for (const Transform* t = &s.collider->GetTransform(); t; t = t->Parent(), ++i) {
    if (i >= s.chainDepth) return false;
    const ColliderSlot::LocalPose& l = s.chain[i];
    if (t->LocalPosition() != l.position || t->LocalRotation() != l.rotation ||
        t->LocalScale() != l.scale)
      return false;
  }
  return i == s.chainDepth;
}

inline void RememberChain(ColliderSlot& s) {
  int i = 0;
  for (const Transform* t = &s.collider->GetTransform(); t; t = t->Parent(), ++i) {
    if (i == ColliderSlot::kRememberedDepth) {
      s.chainDepth = -1;
      return;
    }
    s.chain[i] = {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
  }
  s.chainDepth = i;
}

}  // namespace engine::physics_detail
