#pragma once
// A rigid body: its object is moved by the physics step. Colliders on the object and below it
// give it its shape; with none it still moves by its velocity and collides with nothing.
//
// Values read and written between steps are exact: a velocity written is the velocity read back,
// and the next step starts from it. The object's Transform may be set at any time; the body jumps
// there before the next step and keeps its velocity.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // over the next step: velocity changes by force × step ÷ mass
  Acceleration,    // over the next step: velocity changes by value × step
  Impulse,         // at once: velocity changes by value ÷ mass
  VelocityChange,  // at once: velocity changes by value
};

// Axes a body may not move along or turn about. Combine with |.
enum RigidbodyConstraint : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // the settings and motion; never the physics state
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Share of the velocity lost per second (applied per step as drag × step).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Moved only by its Transform, pushing what it meets; forces and gravity do nothing.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  uint32_t Constraints() const { return constraints_; }
  void SetConstraints(uint32_t constraints);
  // Sweeps fast motion so the body cannot pass through thin colliders. On by default.
  bool ContinuousDetection() const { return continuous_; }
  void SetContinuousDetection(bool on);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vec3& velocity);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::BodySlot;
  friend class physics_detail::WorldImpl;
  friend class PhysicsWorld;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = true;
  uint32_t constraints_ = kFreezeNone;
  // The motion while no physics body exists (before the first step, while switched off).
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  Vec3 pendingForce_{0};  // force units, applied over the next step
  Vec3 pendingTorque_{0};
  physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace engine
