/*
 * Keeps collider settings and ties each collider to its scene's physics world while it is enabled.
 * Setters store the value and mark the slot dirty through ShapeChanged; no Bullet shape is built
 * here, and a collider without a slot just keeps the new value. Compound parts are stored as
 * shape, position, rotation and size, and a ring is stored as plain capsule parts too.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// slot_ stays at its null default, so the copy never shares the original's slot and enters a world
// only through its own OnEnable.
Collider::Collider(const Collider& other)
    : Component(other),
      trigger_(other.trigger_),
      material_(other.material_),
      center_(other.center_) {}

Collider::~Collider() {
  // Covers a collider destroyed while still registered; with a null slot_ there is no world to
  // leave.
  if (slot_) slot_->world->Remove(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->Impl().Add(this);
}

void Collider::OnDisable() {
  if (slot_) slot_->world->Remove(this);
}

void Collider::ShapeChanged() {
  // Only a flag is raised, so several setters in a row still leave one pending update.
  if (slot_) slot_->dirty = true;
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!Object()) return nullptr;
  // The nearest Rigidbody decides, starting with the collider's own object. If that one is
  // disabled the answer is null, even when a parent further up has an enabled one.
  for (GameObject* o = Object(); o; o = o->Parent())
    if (Rigidbody* r = o->GetComponent<Rigidbody>()) return r->IsActiveAndEnabled() ? r : nullptr;
  return nullptr;
}

void BoxCollider::SetSize(const Vec3& size) {
  ENGINE_ASSERT(size.x > 0 && size.y > 0 && size.z > 0,
                "A box collider needs a positive size on every axis.");
  size_ = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  ENGINE_ASSERT(radius > 0, "A sphere collider needs a positive radius.");
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  ENGINE_ASSERT(radius > 0, "A capsule collider needs a positive radius.");
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  ENGINE_ASSERT(axis >= 0 && axis <= 2, "A capsule runs along axis 0 (x), 1 (y) or 2 (z).");
  direction_ = axis;
  ShapeChanged();
}

void CompoundCollider::AddBox(const Vec3& position, const Quat& rotation, const Vec3& size) {
  ENGINE_ASSERT(size.x > 0 && size.y > 0 && size.z > 0,
                "A box part needs a positive size on every axis.");
  parts_.push_back({ColliderShape::Box, position, rotation, size});
  ShapeChanged();
}

void CompoundCollider::AddSphere(const Vec3& position, float radius) {
  ENGINE_ASSERT(radius > 0, "A sphere part needs a positive radius.");
  parts_.push_back({ColliderShape::Sphere, position, Quat(1, 0, 0, 0), Vec3(radius, 0, 0)});
  ShapeChanged();
}

void CompoundCollider::AddCapsule(const Vec3& position, const Quat& rotation, float radius,
                                  float height) {
  ENGINE_ASSERT(radius > 0, "A capsule part needs a positive radius.");
  parts_.push_back({ColliderShape::Capsule, position, rotation, Vec3(radius, height, 0)});
  ShapeChanged();
}

void CompoundCollider::AddRing(float radius, float tubeRadius, int segments) {
  ENGINE_ASSERT(segments >= 3 && radius > 0 && tubeRadius > 0,
                "A ring needs a positive radius and tube radius and at least 3 segments.");
  const float step = 2 * float(M_PI) / float(segments);
  // Chords of the circle; each capsule's caps meet its neighbours' on the circle.
  const float chord = 2 * radius * std::sin(step * 0.5f);
  for (int i = 0; i < segments; ++i) {
    // With radius 1, 4 segments and tubeRadius 0.1, step is 90 degrees and chord 1.414; the first
    // centre is (0.5, 0, 0.5), 0.707 from the axis, and its capsule is 1.614 high.
    const float mid = (float(i) + 0.5f) * step;
    const Vec3 centre(radius * std::cos(step * 0.5f) * std::cos(mid), 0,
                      radius * std::cos(step * 0.5f) * std::sin(mid));
    const Vec3 tangent(-std::sin(mid), 0, std::cos(mid));
    // tangent has unit length and is at right angles to y, so this is always a quarter turn.
    const Quat along = glm::rotation(Vec3(0, 1, 0), tangent);
    parts_.push_back(
        {ColliderShape::Capsule, centre, along, Vec3(tubeRadius, chord + 2 * tubeRadius, 0)});
  }
  ShapeChanged();
}

void CompoundCollider::ClearParts() {
  parts_.clear();
  ShapeChanged();
}

}  // namespace engine
