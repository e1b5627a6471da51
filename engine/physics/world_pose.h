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

inline bool PoseChain::Same(const Transform& transform) const {
  int i = 0;
  for (const Transform* t = &transform; t; t = t->Parent(), ++i) {
    if (i >= depth) return false;
    const LocalPose& l = poses[i];
    if (t->LocalPosition() != l.position || t->LocalRotation() != l.rotation ||
        t->LocalScale() != l.scale)
      return false;
  }
  return i == depth;
}

inline void PoseChain::Remember(const Transform& transform) {
  int i = 0;
  for (const Transform* t = &transform; t; t = t->Parent(), ++i) {
    if (i == kRememberedDepth) {
      depth = -1;
      return;
    }
    poses[i] = {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
  }
  depth = i;
}

inline bool SameChain(const ColliderSlot& s) {
  return s.chain.Same(s.collider->GetTransform());
}

inline void RememberChain(ColliderSlot& s) {
  s.chain.Remember(s.collider->GetTransform());
}

}  // namespace engine::physics_detail
