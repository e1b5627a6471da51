// Building the world: Bullet's objects for the colliders, bodies and cloths that join it, made
// again whenever their settings change.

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

Placement PlacementOf(const Transform& t) {
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* o = &t; o; o = o->Parent()) {
    if (depth == kMaxDepth) {  // deeper than any scene of ours: the plain way
      const Mat4 m = t.LocalToWorld();
      return {glm::mat3(m), Vec3(m[3]), t.Rotation(), t.LossyScale()};
    }
    chain[depth++] = o;
  }
  // Root first, as Transform composes them; the affine part of its 4×4 products.
  Placement p{glm::mat3(1), Vec3(0), Quat(1, 0, 0, 0), Vec3(1)};
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& o = *chain[i];
    glm::mat3 local = glm::mat3_cast(o.LocalRotation());
    local[0] *= o.LocalScale().x;
    local[1] *= o.LocalScale().y;
    local[2] *= o.LocalScale().z;
    if (i == depth - 1) {
      p = {local, o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
      continue;
    }
    p.origin = p.basis * o.LocalPosition() + p.origin;
    p.basis = p.basis * local;
    p.rotation = p.rotation * o.LocalRotation();
    p.lossyScale = p.lossyScale * o.LocalScale();
  }
  return p;
}

namespace {

// Combine modes travel in user index 2: friction in bits 0-1, bounce in bits 2-3.
int PackCombine(const PhysicsMaterial& m) {
  return int(m.frictionCombine) | (int(m.bounceCombine) << 2);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValue(a->getRestitution(), PhysicsCombine((a->getUserIndex2() >> 2) & 3),
                              b->getRestitution(), PhysicsCombine((b->getUserIndex2() >> 2) & 3));
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValue(a->getFriction(), PhysicsCombine(a->getUserIndex2() & 3),
                              b->getFriction(), PhysicsCombine(b->getUserIndex2() & 3));
}

void SetMaterial(btCollisionObject* o, const PhysicsMaterial& m) {
  o->setRestitution(m.bounciness);
  o->setFriction(m.friction);
  o->setUserIndex2(PackCombine(m));
}

int LayerBit(int layer) {
  return int(1u << (unsigned(layer) & 31u));
}

}  // namespace

WorldImpl::WorldImpl(PhysicsLayers& layers) : layers_(layers) {
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  config_ = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  compoundPairs_.Register(*config_, *dispatcher_);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<ContactSolver>();
  world_ = std::make_unique<BouncingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           config_.get(), &clothSolver_);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Bullet caps the cloths' cache of contact distances at 256K cells (some 80 MB) before it
  // starts it afresh; the balls meet the net somewhere new game after game, so it would grow that
  // far. A cap of 2,048 cells (under a megabyte) is a few games' worth.
  world_->getWorldInfo().m_sparsesdf.Initialize(2383, 2048);
  // Refit only what moves: static colliders sleep, and are refitted by hand when scaled.
  world_->setForceUpdateAllAabbs(false);
  parked_.reserve(kMaxParked);
  spareShapes_.reserve(kMaxParked);
  warmedShapes_.reserve(2 * kMaxParked);
  // Push penetrating bodies apart by position only: correcting through velocity would add speed
  // to every bounce.
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  SetGravity(gravity_);
  layersVersion_ = layers_.Version();
}

WorldImpl::~WorldImpl() {
  for (auto& p : parked_) world_->removeRigidBody(p->object.get());
  parked_.clear();
  spareShapes_.clear();
  for (auto& c : cloths_) {
    if (c->body) world_->removeSoftBody(c->body.get());
    c->cloth->slot_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->object) {
      // Keep the motion the body had, for a world made later.
      b->rigidbody->velocity_ = FromBt(b->object->getLinearVelocity());
      b->rigidbody->angularVelocity_ = FromBt(b->object->getAngularVelocity());
      world_->removeRigidBody(b->object.get());
    }
    b->rigidbody->slot_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->object) world_->removeRigidBody(c->object.get());
    c->collider->slot_ = nullptr;
  }
  cloths_.clear();
  bodies_.clear();
  colliders_.clear();
  world_.reset();
}

void WorldImpl::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  world_->getWorldInfo().m_gravity = ToBt(g);
  for (auto& b : bodies_)
    if (b->shapeless) ApplyBodyGravity(*b);
}

float WorldImpl::DampingFor(float drag) const {
  const float keep = std::clamp(1.0f - drag * step_, 0.0f, 1.0f);
  return std::clamp(1.0f - std::pow(keep, 1.0f / step_), 0.0f, 1.0f);
}

void WorldImpl::ApplyBodyGravity(BodySlot& b) {
  btRigidBody* o = b.object.get();
  if (!o) return;
  if (b.rigidbody->UseGravity() && !b.rigidbody->IsKinematic()) {
    o->setFlags(o->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o->setGravity(ToBt(gravity_));
  } else {
    o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o->setGravity(btVector3(0, 0, 0));
  }
}

// --- joining and leaving ---------------------------------------------------------------------

void WorldImpl::Add(Collider* c) {
  if (c->slot_) return;
  colliders_.push_back(std::make_unique<ColliderSlot>(this, c));
  c->slot_ = colliders_.back().get();
  structureDirty_ = true;
}

void WorldImpl::Remove(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return;
  if (s->body) s->body->dirty = true;
  ForgetPairsOf(c);
  c->slot_ = nullptr;
  for (auto& b : bodies_) std::erase(b->solids, s);
  auto it = std::find_if(colliders_.begin(), colliders_.end(),
                         [s](const auto& p) { return p.get() == s; });
  std::unique_ptr<ColliderSlot> leaving = std::move(*it);
  colliders_.erase(it);
  if (Park(leaving)) return;
  if (leaving->object) RemoveObject(leaving->object.get());
  RetireShape(*leaving);
}

void WorldImpl::RetireShape(ColliderSlot& s) {
  if (s.shape && s.key && s.parts.empty() && spareShapes_.size() < kMaxParked) {
    spareShapes_.push_back({*s.key, std::move(s.shape)});
    return;
  }
  ForgetShapes(s);
  s.shape.reset();
  s.parts.clear();
}

bool WorldImpl::TakeSpareShape(ColliderSlot& s) {
  if (!s.key) return false;
  for (auto it = spareShapes_.begin(); it != spareShapes_.end(); ++it) {
    if (it->first != *s.key) continue;
    s.shape = std::move(it->second);
    spareShapes_.erase(it);
    return true;
  }
  return false;
}

bool WorldImpl::Park(std::unique_ptr<ColliderSlot>& leaving) {
  ColliderSlot& s = *leaving;
  btRigidBody* o = s.object.get();
  if (!o || s.body || !s.key || !o->getBroadphaseHandle() || parked_.size() >= kMaxParked)
    return false;
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  world_->getPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
  // No group and no mask: the pair filter, ray casts and sweeps all pass it by.
  proxy->m_collisionFilterGroup = 0;
  proxy->m_collisionFilterMask = 0;
  if (s.moving) SetMoving(s, false);
  s.collider = nullptr;
  o->setUserPointer(nullptr);
  o->setUserIndex(0);
  parked_.push_back(std::move(leaving));
  return true;
}

bool WorldImpl::TakeParked(ColliderSlot& s) {
  if (!s.key) return false;
  for (auto it = parked_.begin(); it != parked_.end(); ++it) {
    if ((*it)->key != s.key) continue;
    s.shape = std::move((*it)->shape);
    s.object = std::move((*it)->object);
    parked_.erase(it);
    return true;
  }
  return false;
}

void WorldImpl::Add(Rigidbody* r) {
  if (r->slot_) return;
  bodies_.push_back(std::make_unique<BodySlot>(this, r, nextBodyId_++));
  r->slot_ = bodies_.back().get();
  structureDirty_ = true;
}

void WorldImpl::Remove(Rigidbody* r) {
  BodySlot* s = r->slot_;
  if (!s) return;
  if (s->object) {
    r->velocity_ = FromBt(s->object->getLinearVelocity());
    r->angularVelocity_ = FromBt(s->object->getAngularVelocity());
    RemoveObject(s->object.get());
  }
  for (auto& c : colliders_)
    if (c->body == s) {
      c->body = nullptr;
      c->dirty = true;
    }
  for (ColliderSlot* solid : s->solids) ForgetPairsOf(solid->collider);
  ForgetShape(s->compound.get());
  r->slot_ = nullptr;
  std::erase_if(bodies_, [s](const auto& p) { return p.get() == s; });
  structureDirty_ = true;
}

void WorldImpl::Add(Cloth* c) {
  if (c->slot_) return;
  cloths_.push_back(std::make_unique<ClothSlot>(this, c));
  c->slot_ = cloths_.back().get();
}

void WorldImpl::Remove(Cloth* c) {
  ClothSlot* s = c->slot_;
  if (!s) return;
  if (s->body) world_->removeSoftBody(s->body.get());
  c->slot_ = nullptr;
  std::erase_if(cloths_, [s](const auto& p) { return p.get() == s; });
}

void WorldImpl::RemoveObject(btCollisionObject* object) {
  if (object->getBroadphaseHandle()) world_->removeCollisionObject(object);
}

void WorldImpl::ForgetPairsOf(const Collider* c) {
  contacts_.Forget(c);
}

BodySlot* WorldImpl::FindBody(Collider* c) const {
  for (GameObject* o = c->Object(); o; o = o->Parent())
    if (Rigidbody* r = o->GetComponent<Rigidbody>())
      return r->IsActiveAndEnabled() ? r->slot_ : nullptr;
  return nullptr;
}

btRigidBody* WorldImpl::BodyObject(Rigidbody* r) const {
  return r->slot_ ? r->slot_->object.get() : nullptr;
}

// --- building --------------------------------------------------------------------------------

void WorldImpl::RefreshAttachments() {
  for (auto& c : colliders_) {
    BodySlot* b = FindBody(c->collider);
    if (b == c->body) continue;
    if (c->body) c->body->dirty = true;
    if (b) b->dirty = true;
    c->body = b;
    c->dirty = true;
  }
  structureDirty_ = false;
}

void WorldImpl::RebuildCollider(ColliderSlot& s) {
  Collider& c = *s.collider;
  if (s.object) {
    RemoveObject(s.object.get());
    s.object.reset();
  }
  if (s.body) s.body->dirty = true;  // the body may hold the old shape
  ColliderPose(c, s.position, s.rotation, s.scale);
  RememberChain(s);
  const bool ownObject = !s.body || c.IsTrigger();  // else part of the body's shape
  bool reused = false;
  // A shape built from the same values is kept, or taken from one that left (a ball's collider
  // comes and goes with every round), so the cloths' cached distances to it stay good.
  const std::optional<ShapeKey> key = ShapeKeyOf(c);
  if (!s.shape || !key || s.key != key) {
    RetireShape(s);
    s.key = key;
    reused = ownObject && TakeParked(s);
    if (!reused && !TakeSpareShape(s)) s.shape = BuildShape(c, s.parts);
  }
  const btVector3 scaling = s.shape->getLocalScaling();
  ApplyScale(c, *s.shape, s.scale);
  if (s.shape->getLocalScaling() != scaling) ForgetShape(s.shape.get());
  s.layer = c.Object()->Layer();
  s.dirty = false;
  if (!ownObject) return;

  const btTransform pose = Pose(s.position, s.rotation);
  if (!reused) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    info.m_startWorldTransform = pose;
    s.object = std::make_unique<btRigidBody>(info);
  }
  btRigidBody* o = s.object.get();
  o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                       (c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // A body's trigger moves with the body every step; anything else starts static.
  s.moving = false;
  if (s.body) SetMoving(s, true);
  SetMaterial(o, c.Material());
  o->setUserPointer(static_cast<Slot*>(&s));
  o->setUserIndex((c.IsTrigger() ? kTrigger : 0) | (s.body ? kMoving : 0));
  o->setUserIndex3(s.body ? s.body->id : 0);
  if (!reused) {
    world_->addRigidBody(o, LayerBit(s.layer), int(layers_.CollisionMask(s.layer)));
    return;
  }
  o->setWorldTransform(pose);
  o->setInterpolationWorldTransform(pose);
  if (!s.body) o->forceActivationState(ISLAND_SLEEPING);
  s.everMoved = true;  // its proxy sits in the moving tree: kept there
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = LayerBit(s.layer);
  proxy->m_collisionFilterMask = int(layers_.CollisionMask(s.layer));
  // Bullet looks for a proxy's pairs only when it leaves its fattened bounds: far off, then home.
  const btVector3 far(1e6f, 1e6f, 1e6f);
  broadphase_->setAabb(proxy, far, far + btVector3(1, 1, 1), dispatcher_.get());
  world_->updateSingleAabb(o);
}

void WorldImpl::SetMoving(ColliderSlot& s, bool moving) {
  btRigidBody* o = s.object.get();
  s.moving = moving;
  if (moving) {
    // Awake, so Bullet refits it. Only a solid one needs the velocity of its move, to push with;
    // a trigger pushes nothing and its pose is enough.
    if (!s.collider->IsTrigger())
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Still now: nothing it touches may read the speed of its last move.
    o->setCollisionFlags(o->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    o->setLinearVelocity(btVector3(0, 0, 0));
    o->setAngularVelocity(btVector3(0, 0, 0));
    o->forceActivationState(ISLAND_SLEEPING);
  }
}

void WorldImpl::RebuildBody(BodySlot& b) {
  Rigidbody& r = *b.rigidbody;
  Vec3 velocity = r.velocity_, angular = r.angularVelocity_;
  if (b.object) {
    velocity = FromBt(b.object->getLinearVelocity());
    angular = FromBt(b.object->getAngularVelocity());
    RemoveObject(b.object.get());
    b.object.reset();
  }
  ForgetShape(b.compound.get());
  b.compound.reset();
  b.solids.clear();
  for (auto& c : colliders_)
    if (c->body == &b && !c->collider->IsTrigger() && c->shape) b.solids.push_back(c.get());

  const Transform& t = r.GetTransform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  const btTransform bodyPose = Pose(position, rotation);

  btCollisionShape* shape = &b.empty;
  if (b.solids.size() == 1 && b.solids[0]->collider->Object() == r.Object() &&
      b.solids[0]->collider->Center() == Vec3(0)) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    const btTransform toBody = bodyPose.inverse();
    for (ColliderSlot* s : b.solids) {
      Vec3 p, scale;
      Quat q;
      ColliderPose(*s->collider, p, q, scale);
      b.compound->addChildShape(toBody * Pose(p, q), s->shape.get());
    }
    shape = b.compound.get();
  }

  const float mass = r.IsKinematic() ? 0.0f : std::max(r.Mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!r.IsKinematic()) {
    if (b.solids.empty())
      inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a solid ball of radius 0.5
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyPose;
  b.object = std::make_unique<btRigidBody>(info);
  btRigidBody* o = b.object.get();
  if (r.IsKinematic())
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  o->setActivationState(DISABLE_DEACTIVATION);
  SetMaterial(o, b.solids.empty() ? PhysicsMaterial{} : b.solids[0]->collider->Material());
  o->setUserPointer(static_cast<Slot*>(&b));
  o->setUserIndex(kMoving | (r.IsKinematic() ? 0 : kDynamic));
  o->setUserIndex3(b.id);
  o->setDamping(DampingFor(r.Drag()), DampingFor(r.AngularDrag()));
  const uint32_t k = r.Constraints();
  o->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                               k & kFreezePositionZ ? 0 : 1));
  o->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                k & kFreezeRotationZ ? 0 : 1));
  if (r.ContinuousDetection() && !r.IsKinematic() && !b.solids.empty()) {
    // Sweep a core sphere well inside the shape, so resting and rolling contacts never trip it,
    // whenever a step moves the body further than the rest of the shape around that core.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float radius = std::min({half.x(), half.y(), half.z()});
    o->setCcdSweptSphereRadius(0.7f * radius);
    o->setCcdMotionThreshold(0.3f * radius);
  }
  if (!r.IsKinematic()) {
    o->setLinearVelocity(ToBt(velocity));
    o->setAngularVelocity(ToBt(angular));
    o->applyCentralForce(ToBt(r.pendingForce_));
    o->applyTorque(ToBt(r.pendingTorque_));
  }
  r.pendingForce_ = r.pendingTorque_ = Vec3(0);
  // A body without a shape meets nothing: it moves in MoveShapeless, outside Bullet's world,
  // where it would cost a refit, a place in the solver and an integration every step.
  b.shapeless = b.solids.empty();
  const int layer = r.Object()->Layer();
  if (!b.shapeless) world_->addRigidBody(o, LayerBit(layer), int(layers_.CollisionMask(layer)));
  ApplyBodyGravity(b);  // after adding: the world sets its own gravity on new bodies
  b.pulledPosition = position;
  b.pulledRotation = rotation;
  b.ForgetStepPose();
  b.chain.Forget();
  b.dirty = false;
  warmPending_ = true;
}

}  // namespace engine::physics_detail
