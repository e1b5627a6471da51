#include "engine/physics/cloth.h"

#include <LinearMath/btAabbUtil2.h>

#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_pose.h"
#include "engine/scene/game_object.h"

namespace engine {

Cloth::Cloth(const Cloth& o)
    : Component(o),
      tube_(o.tube_),
      mass_(o.mass_),
      stiffness_(o.stiffness_),
      damping_(o.damping_) {}

Cloth::~Cloth() {
  if (slot_) slot_->world->Remove(this);
}

void Cloth::SetShape(const Tube& tube) {
  ENGINE_ASSERT(tube.rings >= 2 && tube.segments >= 3 && tube.length > 0 && tube.topRadius > 0 &&
                    tube.bottomRadius > 0,
                "A cloth tube needs at least 2 rings of 3 nodes, a positive length and radii.");
  tube_ = tube;
  if (slot_) slot_->dirty = true;
}

void Cloth::SetMass(float mass) {
  ENGINE_ASSERT(mass > 0, "A cloth needs a positive mass.");
  mass_ = mass;
  if (slot_) slot_->dirty = true;
}

void Cloth::SetStiffness(float stiffness) {
  stiffness_ = std::clamp(stiffness, 0.0f, 1.0f);
  if (slot_) slot_->dirty = true;
}

void Cloth::SetDamping(float damping) {
  damping_ = std::clamp(damping, 0.0f, 1.0f);
  if (slot_) slot_->dirty = true;
}

void Cloth::BuildRestShape() {
  const int rings = tube_.rings, segs = tube_.segments;
  localRest_.clear();
  triangles_.clear();
  lines_.clear();
  for (int r = 0; r < rings; ++r) {
    const float t = float(r) / float(rings - 1);
    const float radius = tube_.topRadius + (tube_.bottomRadius - tube_.topRadius) * t;
    for (int s = 0; s < segs; ++s) {
      const float a = 2 * float(M_PI) * float(s) / float(segs);
      localRest_.emplace_back(radius * std::cos(a), -tube_.length * t, radius * std::sin(a));
    }
  }
  auto at = [segs](int r, int s) { return uint32_t(r * segs + (s % segs)); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segs; ++s) {
      lines_.insert(lines_.end(), {at(r, s), at(r, s + 1)});
      if (r + 1 == rings) continue;
      lines_.insert(lines_.end(), {at(r, s), at(r + 1, s)});
      lines_.insert(lines_.end(), {at(r, s), at(r + 1, s + 1)});
      triangles_.insert(triangles_.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
      triangles_.insert(triangles_.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    }
  }
  const Mat4 m = GetTransform().LocalToWorld();
  vertices_.resize(localRest_.size());
  for (size_t i = 0; i < localRest_.size(); ++i) vertices_[i] = Vec3(m * Vec4(localRest_[i], 1));
}

void Cloth::OnEnable() {
  BuildRestShape();
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->Impl().Add(this);
}

void Cloth::OnDisable() {
  if (slot_) slot_->world->Remove(this);
}

namespace physics_detail {

void WorldImpl::RebuildCloth(ClothSlot& c) {
  Cloth& cloth = *c.cloth;
  if (c.body) {
    world_->removeSoftBody(c.body.get());
    c.body.reset();
  }
  cloth.BuildRestShape();
  std::vector<btVector3> x;
  std::vector<btScalar> masses(cloth.vertices_.size(), 1);
  for (const Vec3& v : cloth.vertices_) x.push_back(ToBt(v));
  c.body =
      std::make_unique<btSoftBody>(&world_->getWorldInfo(), int(x.size()), x.data(), masses.data());
  btSoftBody* sb = c.body.get();
  sb->m_materials[0]->m_kLST = cloth.stiffness_;
  for (size_t i = 0; i + 1 < cloth.lines_.size(); i += 2)
    sb->appendLink(int(cloth.lines_[i]), int(cloth.lines_[i + 1]));
  sb->m_cfg.kDP = cloth.damping_;
  sb->m_cfg.kDF = 0.3f;
  sb->m_cfg.piterations = 2;  // enough for a light cloth at the fixed step, and half the cost
  sb->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
  sb->setTotalMass(cloth.mass_ * float(x.size()) / float(x.size() - size_t(cloth.tube_.segments)));
  for (int i = 0; i < cloth.tube_.segments; ++i) sb->setMass(i, 0);
  sb->getCollisionShape()->setMargin(0.05f);
  sb->setUserPointer(static_cast<Slot*>(&c));
  sb->setUserIndex(kSoft | kMoving);
  sb->setUserIndex3(0);
  const int layer = cloth.Object()->Layer();
  world_->addSoftBody(sb, int(1u << (unsigned(layer) & 31u)), int(layers_.CollisionMask(layer)));
  c.dirty = false;
  c.stillSteps = 0;
  c.chain.Forget();
  c.inBullet = true;
  c.low = c.high = x.front();
  for (const btVector3& node : x) {
    c.low.setMin(node);
    c.high.setMax(node);
  }
  cloth.asleep_ = false;
  warmPending_ = true;
}

namespace {
// A free node slower than this (units a second) counts as still; a cloth still for this many
// steps in a row sleeps. Slow enough that freezing it cannot be seen.
constexpr float kStillSpeed = 0.01f;
constexpr int kStillStepsBeforeSleep = 30;
// A body this far (units) beyond the cloth's bounds, after this step's travel, counts as near.
constexpr float kWakeMargin = 0.25f;
}  // namespace

void WorldImpl::PushCloth(ClothSlot& c, float step) {
  if (!c.body) return;
  Cloth& cloth = *c.cloth;
  bool moved = false;
  if (!c.chain.Same(cloth.GetTransform())) {
    const Placement was = c.placement;
    c.placement = PlacementOf(cloth.GetTransform());
    c.chain.Remember(cloth.GetTransform());
    moved = c.placement.origin != was.origin || c.placement.basis != was.basis;
  }
  const bool near = MovingBodyNear(c, step);
  if (cloth.asleep_ && !moved && !near) return;
  if (cloth.asleep_ || moved) c.stillSteps = 0;
  cloth.asleep_ = false;
  SetInBullet(c, near);
  auto& nodes = c.body->m_nodes;
  // Pinned nodes travel to where the object has moved within this step.
  for (int i = 0; i < cloth.tube_.segments && i < nodes.size(); ++i) {
    const btVector3 target = ToBt(c.placement.Apply(cloth.localRest_[size_t(i)]));
    nodes[i].m_v = (target - nodes[i].m_x) / step;
  }
}

bool WorldImpl::MovingBodyNear(const ClothSlot& c, float step) const {
  for (const auto& b : bodies_) {
    const btRigidBody* o = b->object.get();
    if (!o || o->isStaticOrKinematicObject() || !o->getBroadphaseHandle()) continue;
    btVector3 bodyLow, bodyHigh;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), bodyLow, bodyHigh);
    const btScalar reach = o->getLinearVelocity().length() * step + kWakeMargin;
    const btVector3 r(reach, reach, reach);
    if (TestAabbAgainstAabb2(c.low - r, c.high + r, bodyLow, bodyHigh)) return true;
  }
  return false;
}

void WorldImpl::SetInBullet(ClothSlot& c, bool inBullet) {
  if (c.inBullet == inBullet) return;
  c.inBullet = inBullet;
  // Bullet skips a body that is not active in its soft body passes; this state stays put while
  // its islands come and go. Taken back in, its first step refits its bounds and node tree.
  c.body->forceActivationState(inBullet ? ACTIVE_TAG : DISABLE_SIMULATION);
  // Out of them it meets nothing either. Bullet would still run its contact search against a
  // ball inside the bounds it last had there, over node bounds the swing has left behind (the
  // hoop may have slid away since): wasted work, whose distance look-ups far from the ball fill
  // its cache of distances to the ball's shape with cells that are never used again.
  c.body->setUserIndex(kSoft | kMoving | (inBullet ? 0 : kResting));
  btBroadphaseProxy* proxy = c.body->getBroadphaseHandle();
  if (!inBullet) {
    world_->getPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
  } else {
    // Bullet looks for a proxy's pairs only when it leaves its fattened bounds: far off now, and
    // home again as this step refits it, so whatever it overlaps meets it this very step.
    const btVector3 far(1e6f, 1e6f, 1e6f);
    broadphase_->setAabb(proxy, far, far + btVector3(1, 1, 1), dispatcher_.get());
  }
  // Emptied one by one, as resize(0) would but without the blank contact it builds to fill with,
  // which GCC 12 warns is read uninitialised; the array keeps its room either way.
  while (c.body->m_rcontacts.size() > 0) c.body->m_rcontacts.pop_back();
}

void WorldImpl::SwingCloth(ClothSlot& c, float step) {
  btSoftBody& sb = *c.body;
  if (sb.m_bUpdateRtCst) {  // the links' rest lengths and weights, as Bullet's first step makes
                            // them
    sb.m_bUpdateRtCst = false;
    sb.updateConstants();
  }
  // Bullet's prediction: gravity on the free nodes, then every node moved by its speed.
  const btVector3 gravity = world_->getWorldInfo().m_gravity * step;
  for (int i = 0; i < sb.m_nodes.size(); ++i) {
    btSoftBody::Node& n = sb.m_nodes[i];
    if (n.m_im > 0) n.m_v += gravity;
    n.m_q = n.m_x;
    n.m_x += n.m_v * step;
  }
  // Its position pass with no contacts to solve: the links alone, then speeds from the moves.
  const int iterations = sb.m_cfg.piterations;
  for (int iteration = 0; iteration < iterations; ++iteration)
    btSoftBody::PSolve_Links(&sb, 1, btScalar(iteration) / btScalar(iterations));
  const btScalar vc = (1 / step) * (1 - sb.m_cfg.kDP);
  for (int i = 0; i < sb.m_nodes.size(); ++i) {
    btSoftBody::Node& n = sb.m_nodes[i];
    n.m_v = (n.m_x - n.m_q) * vc;
  }
}

void WorldImpl::SleepClothIfStill(ClothSlot& c) {
  Cloth& cloth = *c.cloth;
  if (cloth.asleep_) return;
  auto& nodes = c.body->m_nodes;
  bool still = true;
  for (int i = cloth.tube_.segments; i < nodes.size() && still; ++i)
    still = nodes[i].m_v.length2() < kStillSpeed * kStillSpeed;
  c.stillSteps = still ? c.stillSteps + 1 : 0;
  if (c.stillSteps < kStillStepsBeforeSleep) return;
  // Bullet skips a body that is not active in its soft body passes; this state stays put while
  // its islands come and go.
  for (int i = 0; i < nodes.size(); ++i) nodes[i].m_v = btVector3(0, 0, 0);
  SetInBullet(c, false);
  cloth.asleep_ = true;
}

}  // namespace physics_detail
}  // namespace engine
