#pragma once
// Private to engine/physics: Bullet shapes for our colliders.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Collider;
enum class ColliderShape;
}  // namespace engine

namespace engine::physics_detail {

// What a single shape is built from at scale 1: two shapes with equal keys are interchangeable.
struct ShapeKey {
  ColliderShape kind;
  Vec3 dimensions;
  int axis = 1;
  bool operator==(const ShapeKey&) const = default;
};
// None for a compound.
std::optional<ShapeKey> ShapeKeyOf(const Collider& c);

// The collider's shape at scale 1; a compound's children go to parts, which must outlive it.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c,
                                             std::vector<std::unique_ptr<btCollisionShape>>& parts);
// Scales the shape in place to the object's lossy scale (spheres by the largest axis).
void ApplyScale(const Collider& c, btCollisionShape& shape, const Vec3& lossyScale);

}  // namespace engine::physics_detail
