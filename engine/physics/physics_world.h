#pragma once
// The physics world of one scene: one Bullet world with its own gravity and its own copy of the
// layers' collision matrix. Components join the world of their own scene, so a scratch scene can
// simulate beside the game's (the autoplay player's trials) without touching it. The app's scene
// has its world stepped by the app's fixed step; any other world is stepped by hand.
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
#include "engine/platform/app_system.h"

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

class PhysicsWorld : public AppSystem {
 public:
  // The world of the app's scene, stepped in the app's fixed-step phase.
  explicit PhysicsWorld(App& app);
  // The world of any other scene, stepped by hand with FixedStep. The scene must outlive it.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a scene; none when it has none.
  static PhysicsWorld* Of(const Scene& scene) { return scene.Attached<PhysicsWorld>(); }
  // The world of the scene the app plays, for code with no object of its own at hand.
  static PhysicsWorld* TryCurrent();
  static PhysicsWorld& Current();

  Scene& GetScene() const { return *scene_; }
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);
  // This world's own copy: changing it changes no other world.
  PhysicsLayers& Layers() { return layers_; }
  const PhysicsLayers& Layers() const { return layers_; }

  // One step of step seconds: push Transforms, simulate, pull poses, deliver events.
  void FixedStep(float step);

  FramePhases Phases() const override { return {FramePhase::FixedStep}; }
  void RunPhase(FramePhase phase, App& app) override;

  // The nearest collider that a ray from origin along direction meets within maxDistance, on the
  // layers of layerMask. Triggers count only when hitTriggers is set.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
               uint32_t layerMask = PhysicsLayers::kAll, bool hitTriggers = false);

  // Rigid bodies and colliders in the world, for checks that nothing is left behind.
  size_t BodyCount() const;
  size_t ColliderCount() const;
  // Cells of the distances to colliders that cloths cache for their contacts: bounded by the
  // colliders in the world, not by how many have come and gone.
  size_t ContactCacheCells() const;

  // Used by the components to join and leave the world.
  physics_detail::WorldImpl& Impl() { return *impl_; }

 private:
  Scene* scene_;
  PhysicsLayers layers_;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
