#pragma once
// The physics service: one Bullet world with one gravity vector, stepped by the app's fixed step.
//
// Each step: colliders and bodies take up their objects' Transforms (kinematic and static ones are
// moved, dynamic ones jump there if the game moved them), the world steps once by exactly the
// fixed step, dynamic bodies write their pose back, and the contacts and trigger entries that
// began in the step are delivered to the components of both objects. Delivery happens after the
// step, so a callback may create, destroy, enable, disable or move anything.
//
// Begin events: a pair begins when its colliders first touch (a contact point at negative
// distance, or an impulse between them); it lasts while Bullet keeps any contact point for it,
// so a ball resting or rolling on a bar reports one contact. Static colliders never report to
// each other.
//
// Fast bodies are swept (continuous detection) and keep their bounciness on swept contacts.

#include <memory>

#include "engine/math/math.h"
#include "engine/physics/physics_layers.h"
#include "engine/platform/app.h"
#include "engine/platform/service.h"

namespace engine {

class Cloth;
class Collider;
class Rigidbody;
namespace physics_detail {
class WorldImpl;
}

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

class PhysicsWorld : public Service<PhysicsWorld>, public AppSystem {
 public:
  // Joins the app's frame as a system and becomes the current physics service.
  explicit PhysicsWorld(App& app);
  // A world outside any app, stepped by hand (benchmarks, scratch simulations).
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);
  PhysicsLayers& Layers() { return layers_; }
  const PhysicsLayers& Layers() const { return layers_; }

  // One step of step seconds: push Transforms, simulate, pull poses, deliver events.
  void FixedStep(float step) override;

  // The nearest collider that a ray from origin along direction meets within maxDistance, on the
  // layers of layerMask. Triggers count only when hitTriggers is set.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
               uint32_t layerMask = PhysicsLayers::kAll, bool hitTriggers = false);

  // Used by the components to join and leave the world.
  physics_detail::WorldImpl& Impl() { return *impl_; }

 private:
  App* app_ = nullptr;
  PhysicsLayers layers_;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
