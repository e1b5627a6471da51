#pragma once
// Colliders: the solid shapes balls bounce off and the trigger volumes that report entries.
//
// A collider on an object without a rigid body (in its own object or a parent) is static; moving
// its Transform moves it as a kinematic body, so whatever it pushes is pushed with the speed of
// that move. A collider below a rigid body's object moves with that body: solid ones become part of
// the body's shape, triggers follow their own Transform (which follows the body) and report their
// own entries. The shape's size follows the object's lossy scale. Settings may change at any time;
// shape changes are taken up before the next physics step.

#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
class WorldImpl;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule, Compound };

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);  // the settings; never the physics state
  ~Collider() override;

  virtual ColliderShape Shape() const = 0;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);
  // Offset of the shape in the object's local space (scaled with it).
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The rigid body this collider moves with, or none when it is static.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Derived shapes call this when a dimension changes.
  void ShapeChanged();

 private:
  friend struct physics_detail::ColliderSlot;
  friend class physics_detail::WorldImpl;
  friend class PhysicsWorld;
  bool trigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{0};
  physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Box; }
  const Vec3& Size() const { return size_; }  // full edge lengths, local units
  void SetSize(const Vec3& size);

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  // Scaled by the largest axis of the lossy scale.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, both caps included; never less than twice the radius.
  float Height() const { return height_; }
  void SetHeight(float height);
  // The local axis the capsule runs along: 0 x, 1 y, 2 z.
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// Several boxes, spheres and capsules that act as one collider (a ring, an L-shaped wall).
class CompoundCollider : public Collider {
 public:
  struct Part {
    ColliderShape shape = ColliderShape::Box;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    // Box: full edge lengths. Sphere: x is the radius. Capsule: x the radius, y the height along
    // the part's local y axis, caps included.
    Vec3 size{1};
  };

  ColliderShape Shape() const override { return ColliderShape::Compound; }
  const std::vector<Part>& Parts() const { return parts_; }
  void AddBox(const Vec3& position, const Quat& rotation, const Vec3& size);
  void AddSphere(const Vec3& position, float radius);
  void AddCapsule(const Vec3& position, const Quat& rotation, float radius, float height);
  // A torus around the local y axis: segments capsules joined end to end on a circle of the given
  // radius in the local x–z plane, each tubeRadius thick.
  void AddRing(float radius, float tubeRadius, int segments);
  void ClearParts();

 private:
  std::vector<Part> parts_;
};

}  // namespace engine
