/*
 * Turns a collider's settings into a Bullet shape at scale 1, and into a key by which such shapes
 * can be reused. When the world rebuilds a collider, it compares keys first, calls BuildShape only
 * if no kept shape matches, and then has ApplyScale size the shape to its object.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

namespace {
std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float height) {
  // Bullet wants the distance between the centres of the end caps, not the full height: radius 0.5
  // and height 2 give 1. A height under twice the radius gives 0, a sphere.
  const float cylinder = std::max(0.0f, height - 2 * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(
    const Collider& c, std::vector<std::unique_ptr<btCollisionShape>>& parts) {
  switch (c.Shape()) {
    case ColliderShape::Box:
      // Bullet takes half extents, so a size of 2 is passed as 1.
      return std::make_unique<btBoxShape>(ToBt(static_cast<const BoxCollider&>(c).Size() * 0.5f));
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(c).Radius());
    case ColliderShape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      return Capsule(k.Direction(), k.Radius(), k.Height());
    }
    case ColliderShape::Compound:
      break;
  }
  const auto& k = static_cast<const CompoundCollider&>(c);
  auto compound = std::make_unique<btCompoundShape>(true, int(k.Parts().size()));
  for (const CompoundCollider::Part& p : k.Parts()) {
    std::unique_ptr<btCollisionShape> child;
    // The meaning of size depends on the shape: a sphere's radius in x, a capsule's radius in x
    // and height in y, or a box's full extents.
    switch (p.shape) {
      case ColliderShape::Sphere:
        child = std::make_unique<btSphereShape>(p.size.x);
        break;
      case ColliderShape::Capsule:
        child = Capsule(1, p.size.x, p.size.y);
        break;
      default:
        child = std::make_unique<btBoxShape>(ToBt(p.size * 0.5f));
        break;
    }
    // The compound keeps only a raw pointer to the child, so ownership goes to parts.
    compound->addChildShape(btTransform(ToBt(p.rotation), ToBt(p.position)), child.get());
    parts.push_back(std::move(child));
  }
  return compound;
}

std::optional<ShapeKey> ShapeKeyOf(const Collider& c) {
  switch (c.Shape()) {
    case ColliderShape::Box:
      return ShapeKey{c.Shape(), static_cast<const BoxCollider&>(c).Size()};
    case ColliderShape::Sphere:
      return ShapeKey{c.Shape(), Vec3(static_cast<const SphereCollider&>(c).Radius(), 0, 0)};
    case ColliderShape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      // The direction belongs in the key, because equal capsules along different axes are not
      // interchangeable.
      return ShapeKey{c.Shape(), Vec3(k.Radius(), k.Height(), 0), k.Direction()};
    }
    case ColliderShape::Compound:
      break;
  }
  return std::nullopt;
}

void ApplyScale(const Collider& c, btCollisionShape& shape, const Vec3& lossyScale) {
  // Mirroring is dropped and a flattened axis keeps a little thickness: (-2, 0, 1) becomes (2,
  // 0.0001, 1).
  Vec3 s = glm::max(glm::abs(lossyScale), Vec3(1e-4f));
  if (c.Shape() == ColliderShape::Sphere) {
    s = Vec3(std::max({s.x, s.y, s.z}));
  } else if (c.Shape() == ColliderShape::Capsule) {
    const int axis = static_cast<const CapsuleCollider&>(c).Direction();
    // A capsule stays round, so both axes across it take the larger scale: along Y, (1, 3, 2)
    // becomes (2, 3, 2).
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    s[(axis + 1) % 3] = s[(axis + 2) % 3] = radial;
  }
  shape.setLocalScaling(ToBt(s));
}

}  // namespace engine::physics_detail
