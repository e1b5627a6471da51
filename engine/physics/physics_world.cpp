/*
 * Ties one WorldImpl to one scene and forwards calls to it. Construction attaches the world to the
 * scene and adds the components that are already active; the App constructor also registers it as
 * a system, so the fixed-step phase drives FixedStep. The static lookups go from a scene to the
 * world attached to it.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_world.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// layers_ is declared before impl_, so it is already built when WorldImpl's constructor reads its
// version.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), impl_(std::make_unique<physics_detail::WorldImpl>(layers_)) {
  ENGINE_ASSERT(Of(scene) == nullptr, "A scene has one physics world; this one already has it.");
  scene.Attach(this);
  // Whatever is already active joins now; later components join when they are enabled.
  scene.ForEachActive([this](Component& c) {
    if (auto* r = dynamic_cast<Rigidbody*>(&c)) impl_->Add(r);
    if (auto* k = dynamic_cast<Collider*>(&c)) impl_->Add(k);
    if (auto* k = dynamic_cast<Cloth*>(&c)) impl_->Add(k);
  });
}

PhysicsWorld::PhysicsWorld(App& app) : PhysicsWorld(app.GetScene()) {
  app.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  // WorldImpl's destructor saves the bodies' velocities and nulls every component's slot, so
  // components that outlive the world no longer reach into it.
  impl_.reset();
  scene_->Attach<PhysicsWorld>(nullptr);
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
  const Scene* scene = Scene::Current();
  return scene ? Of(*scene) : nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  PhysicsWorld* w = TryCurrent();
  ENGINE_ASSERT(w != nullptr, "The app's scene has no physics world; the host makes one.");
  return *w;
}

void PhysicsWorld::RunPhase(FramePhase, App&) {
  FixedStep(App::FixedStepSeconds());
}

Vec3 PhysicsWorld::Gravity() const {
  return impl_->Gravity();
}
void PhysicsWorld::SetGravity(const Vec3& gravity) {
  impl_->SetGravity(gravity);
}

void PhysicsWorld::FixedStep(float step) {
  // The order matters: Transforms go in before the simulation, and poses come out before Dispatch,
  // so callbacks read this step's poses. Dispatch is last because a callback may change the world.
  impl_->Sync(step);
  impl_->Simulate(step);
  impl_->Pull();
  impl_->CollectEvents();
  impl_->Dispatch();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
  return impl_->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

size_t PhysicsWorld::BodyCount() const {
  return impl_->BodyCount();
}

size_t PhysicsWorld::ColliderCount() const {
  return impl_->ColliderCount();
}

size_t PhysicsWorld::ContactCacheCells() const {
  return impl_->ContactCacheCells();
}

}  // namespace engine
