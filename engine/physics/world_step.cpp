// One step of the world: Transforms pushed in, Bullet stepped, poses and cloth nodes pulled out.

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/world_pose.h"
#include "engine/scene/game_object.h"

namespace engine::physics_detail {

namespace {
// Steps a collider moved by its Transform keeps moving in Bullet after its last move, so one that
// moves now and then does not flip between moving and static every step.
constexpr long kStillStepsBeforeStatic = 25;
}  // namespace

// --- the step --------------------------------------------------------------------------------

void WorldImpl::Sync(float step) {
  step_ = step;
  if (layersVersion_ != layers_.Version()) {
    layersVersion_ = layers_.Version();
    for (auto& c : colliders_) c->dirty = true;
    for (auto& b : bodies_) b->dirty = true;
  }
  if (structureDirty_) RefreshAttachments();

  for (auto& s : colliders_) {
    if (s->dirty) RebuildCollider(*s);
    // Destroyed but not yet flushed: out of the world at once.
    if (s->object && s->collider->IsDestroyed() && s->object->getBroadphaseHandle())
      RemoveObject(s->object.get());
  }
  for (auto& b : bodies_)
    if (b->dirty) RebuildBody(*b);

  // Colliders follow their Transforms. A moved solid one moves as a kinematic object: Bullet
  // turns the move into its velocity for this step, so what it pushes is pushed, not teleported.
  for (auto& s : colliders_) {
    btRigidBody* o = s->object.get();
    if (!o || !o->getBroadphaseHandle()) continue;
    bool moved = false;
    if (!SameChain(*s)) {
      Vec3 p, scale;
      Quat q;
      ColliderPose(*s->collider, p, q, scale);
      RememberChain(*s);
      if (scale != s->scale) {
        s->scale = scale;
        ForgetShapes(*s);
        warmPending_ = true;
        ApplyScale(*s->collider, *s->shape, scale);
        world_->updateSingleAabb(o);
      }
      moved = p != s->position || q != s->rotation;
      if (moved) {
        s->position = p;
        s->rotation = q;
        if (!s->moving) SetMoving(*s, true);
        s->movedAtStep = steps_;
        s->everMoved = true;
        o->setWorldTransform(Pose(p, q));
      }
    }
    if (!moved && s->moving && !s->body && steps_ - s->movedAtStep >= kStillStepsBeforeStatic)
      SetMoving(*s, false);
  }
  for (auto& b : bodies_) {
    btRigidBody* o = b->object.get();
    if (!o) continue;
    const Transform& t = b->rigidbody->GetTransform();
    if (!b->chain.Same(t)) {
      b->chain.Remember(t);
      const Vec3 p = t.Position();
      const Quat q = t.Rotation();
      if (p != b->pulledPosition || q != b->pulledRotation) {
        // Moved by the game: jump there with the same velocity.
        b->pulledPosition = p;
        b->pulledRotation = q;
        b->ForgetStepPose();
        o->setWorldTransform(Pose(p, q));
        if (!o->isKinematicObject()) o->setInterpolationWorldTransform(o->getWorldTransform());
      }
    }
    b->velocityBeforeStep = FromBt(o->getLinearVelocity());
  }
  for (auto& c : cloths_) {
    if (c->dirty) RebuildCloth(*c);
    PushCloth(*c, step);
  }
  if (warmPending_) WarmContactCache();
  // Bullet's broadphase moves a proxy it has not refitted for two steps into its tree of still
  // ones, and back when it moves again, allocating tree nodes each way (the hoop's parts after
  // every slide, the net). Refitting the still ones that move now and then in place, at no
  // change, keeps them in the one tree; those that never move stay in the other for good.
  for (auto& s : colliders_)
    if (s->object && !s->moving && s->everMoved) KeepInMovingTree(*s->object);
  for (auto& s : parked_) KeepInMovingTree(*s->object);
  for (auto& c : cloths_)
    if (c->body && !c->inBullet) KeepInMovingTree(*c->body);
}

void WorldImpl::KeepInMovingTree(btCollisionObject& o) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (proxy) broadphase_->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher_.get());
}

void WorldImpl::Simulate(float step) {
  world_->stepSimulation(step, 0, step);
  for (auto& b : bodies_)
    if (b->shapeless && b->object) MoveShapeless(*b, step);
  for (auto& c : cloths_)
    if (c->body && !c->inBullet && !c->cloth->asleep_) SwingCloth(*c, step);
  ++steps_;
}

void WorldImpl::Pull() {
  // The moving bodies mostly share a parent (the frame of the game's rules): its matrices are
  // walked once a step instead of three times a body, with the arithmetic SetPosition,
  // SetRotation, Position and Rotation do, so each pose comes out the same to the bit.
  struct ParentFrame {
    const Transform* parent = nullptr;  // none walked yet
    Mat4 toWorld{1}, toLocal{1};
    Quat rotation{1, 0, 0, 0}, inverseRotation{1, 0, 0, 0};
  } frame;
  for (auto& b : bodies_) {
    btRigidBody* o = b->object.get();
    if (!o || o->isKinematicObject()) continue;
    // A body the step left where it was (one spinning in place, say) keeps its Transform as it
    // is: setting it would cost a walk of its parents' matrices for nothing.
    const btTransform& pose = o->getWorldTransform();
    const Vec3 p = FromBt(pose.getOrigin());
    const Quat q = FromBt(pose.getRotation());
    if (p == b->stepPosition && q == b->stepRotation) continue;
    Transform& t = b->rigidbody->GetTransform();
    const Transform* parent = t.Parent();
    if (parent && frame.parent != parent) {
      const Mat4 toWorld = parent->LocalToWorld();
      const Quat rotation = parent->Rotation();
      frame = ParentFrame{parent, toWorld, glm::inverse(toWorld), rotation, glm::inverse(rotation)};
    }
    if (p != b->stepPosition) t.SetLocalPosition(parent ? Vec3(frame.toLocal * Vec4(p, 1)) : p);
    if (q != b->stepRotation) t.SetLocalRotation(parent ? frame.inverseRotation * q : q);
    b->stepPosition = p;
    b->stepRotation = q;
    b->pulledPosition =
        parent ? Vec3(frame.toWorld * Vec4(t.LocalPosition(), 1)) : t.LocalPosition();
    b->pulledRotation = parent ? frame.rotation * t.LocalRotation() : t.LocalRotation();
    b->chain.Remember(t);
    // A body may be another's parent, or above it: what lies under it is walked afresh.
    if (!t.Owner()->Children().empty()) frame.parent = nullptr;
  }
  for (auto& c : cloths_) {
    if (!c->body || c->cloth->asleep_) continue;
    auto& nodes = c->body->m_nodes;
    Cloth& cloth = *c->cloth;
    const Placement& m = c->placement;  // nothing has moved the object since the push
    c->low = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    c->high = -c->low;
    for (int i = 0; i < nodes.size(); ++i) {
      if (cloth.IsPinned(size_t(i))) {
        // Exactly on their pins, whatever the solver made of it.
        nodes[i].m_x = ToBt(m.Apply(cloth.localRest_[size_t(i)]));
        nodes[i].m_v = btVector3(0, 0, 0);
      }
      c->low.setMin(nodes[i].m_x);
      c->high.setMax(nodes[i].m_x);
      cloth.vertices_[size_t(i)] = FromBt(nodes[i].m_x);
    }
    SleepClothIfStill(*c);
  }
}

void WorldImpl::MoveShapeless(BodySlot& b, float step) {
  btRigidBody& o = *b.object;
  if (o.isKinematicObject()) return;
  // Bullet's order: gravity joins the forces, damping, the forces' change of speed (the
  // solver's, with nothing to solve), the move, the forces cleared. Its inertia is a sphere's,
  // so there is no gyroscopic turn to add.
  o.applyGravity();
  o.applyDamping(step);
  o.setLinearVelocity(o.getLinearVelocity() + o.getTotalForce() * (o.getInvMass() * step));
  o.setAngularVelocity(o.getAngularVelocity() +
                       o.getInvInertiaTensorWorld() * o.getTotalTorque() * step);
  btTransform next;
  o.predictIntegratedTransform(step, next);
  o.proceedToTransform(next);
  o.clearForces();
}

Vec3 WorldImpl::VelocityOf(const btCollisionObject* object) const {
  const auto* slot = static_cast<const Slot*>(object->getUserPointer());
  if (slot->kind == Slot::Kind::Body) {
    const auto* b = static_cast<const BodySlot*>(slot);
    return b->object && !b->object->isKinematicObject() ? b->velocityBeforeStep
                                                        : FromBt(b->object->getLinearVelocity());
  }
  const auto* c = static_cast<const ColliderSlot*>(slot);
  if (c->body && c->body->object) return c->body->velocityBeforeStep;
  const auto* r = btRigidBody::upcast(object);
  return r ? FromBt(r->getLinearVelocity()) : Vec3(0);
}

}  // namespace engine::physics_detail
