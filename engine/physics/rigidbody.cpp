/*
 * Holds a body's settings and motion, with the motion in one of two places: the component's own
 * fields while no Bullet object exists, and the object once the world has built it. Setters store
 * the setting, then either update the live object or mark the slot dirty so that the world
 * rebuilds it. Enabling the component gets it a slot through WorldImpl::Add; disabling or
 * destroying it goes through Remove, which copies the velocities back into the fields.
 */
#include "engine/physics/rigidbody.h"

#include "engine/flow/frame_clock.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Zeroes the components whose axis is frozen. firstBit is the X bit of the position or rotation
// group, and Y and Z follow it: with kFreezeRotationX (8), the bits tested are 8, 16 and 32.
Vec3 Keep(uint32_t constraints, uint32_t firstBit, const Vec3& v) {
  return {constraints & (firstBit << 0) ? 0 : v.x, constraints & (firstBit << 1) ? 0 : v.y,
          constraints & (firstBit << 2) ? 0 : v.z};
}
// Gives Bullet's per-axis factor, 0 for a frozen axis and 1 for a free one.
btVector3 Factor(uint32_t constraints, uint32_t firstBit) {
  return ToBt(Keep(constraints, firstBit, Vec3(1)));
}
}  // namespace

// Reads the motion through Velocity() and AngularVelocity(), since the source's fields may be
// stale while it has a Bullet object. slot_ stays null, so the copy joins a world by itself, and
// pending forces are not carried over.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      continuous_(o.continuous_),
      constraints_(o.constraints_),
      velocity_(o.Velocity()),
      angularVelocity_(o.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
  // Remove nulls slot_, so a body that was disabled first is not removed twice.
  if (slot_) slot_->world->Remove(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->Impl().Add(this);
}

void Rigidbody::OnDisable() {
  if (slot_) slot_->world->Remove(this);
}

void Rigidbody::SetMass(float mass) {
  ENGINE_ASSERT(mass > 0, "A rigid body needs a positive mass.");
  mass_ = mass;
  // The inertia is computed from the mass and the shape, so a new mass needs a rebuild.
  if (slot_) slot_->dirty = true;
}

void Rigidbody::SetDrag(float drag) {
  ENGINE_ASSERT(drag >= 0, "Drag cannot be negative.");
  drag_ = drag;
  if (slot_ && slot_->object)
    slot_->object->setDamping(slot_->world->DampingFor(drag_),
                              slot_->world->DampingFor(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
  ENGINE_ASSERT(drag >= 0, "Angular drag cannot be negative.");
  angularDrag_ = drag;
  // setDamping takes both values together, so passing the unchanged linear drag through SetDrag
  // also applies the new angular one.
  SetDrag(drag_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (slot_) slot_->world->ApplyBodyGravity(*slot_);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (slot_) slot_->dirty = true;
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  constraints_ = constraints;
  if (slot_ && slot_->object) {
    slot_->object->setLinearFactor(Factor(constraints, kFreezePositionX));
    slot_->object->setAngularFactor(Factor(constraints, kFreezeRotationX));
  }
}

void Rigidbody::SetContinuousDetection(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  if (slot_) slot_->dirty = true;
}

Vec3 Rigidbody::Velocity() const {
  if (slot_ && slot_->object) return FromBt(slot_->object->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  const Vec3 v = Keep(constraints_, kFreezePositionX, velocity);
  if (slot_ && slot_->object && !kinematic_)
    slot_->object->setLinearVelocity(ToBt(v));
  else
    velocity_ = v;
}

Vec3 Rigidbody::AngularVelocity() const {
  if (slot_ && slot_->object) return FromBt(slot_->object->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  const Vec3 w = Keep(constraints_, kFreezeRotationX, velocity);
  if (slot_ && slot_->object && !kinematic_)
    slot_->object->setAngularVelocity(ToBt(w));
  else
    angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // Bullet divides forces by the mass, so an acceleration is multiplied by it first: 2 on a
      // mass of 3 becomes a force of 6. Without an object the force waits in pendingForce_ until
      // RebuildBody applies it.
      const Vec3 f = mode == ForceMode::Force ? force : force * mass_;
      if (slot_ && slot_->object)
        slot_->object->applyCentralForce(ToBt(f));
      else
        pendingForce_ += f;
      break;
    }
    case ForceMode::Impulse:
      // An impulse of 6 on a mass of 3 adds 2 to the velocity at once. SetVelocity then drops any
      // frozen axis.
      SetVelocity(Velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(Velocity() + force);
      break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* o = slot_ ? slot_->object.get() : nullptr;
  switch (mode) {
    case ForceMode::Force:
      if (o)
        o->applyTorque(ToBt(torque));
      else
        pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // An angular acceleration needs no inertia, so one fixed step's worth goes straight into the
      // velocity.
      SetAngularVelocity(AngularVelocity() + torque * FrameClock::kFixedStep);
      break;
    case ForceMode::Impulse:
      if (o) {
        o->applyTorqueImpulse(ToBt(torque));
        break;
      }
      [[fallthrough]];  // without a body yet: treated as a unit inertia
    case ForceMode::VelocityChange:
      SetAngularVelocity(AngularVelocity() + torque);
      break;
  }
}

}  // namespace engine
