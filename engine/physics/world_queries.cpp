// Questions asked of the world between steps: which collider a Bullet object stands for, ray casts.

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

// Works from the slot in the object's user pointer. A collider's own object answers directly; a
// body answers with one of its solids. The result is null for an object without a slot, a slot of
// another kind or a body with no solids, so callers must allow for it.
Collider* WorldImpl::ResolveCollider(const btCollisionObject* object, int childIndex) const {
  const auto* slot = static_cast<const Slot*>(object->getUserPointer());
  if (!slot) return nullptr;
  if (slot->kind == Slot::Kind::Collider) return static_cast<const ColliderSlot*>(slot)->collider;
  if (slot->kind != Slot::Kind::Body) return nullptr;
  const auto* b = static_cast<const BodySlot*>(slot);
  if (b->solids.empty()) return nullptr;
  // Child shapes are matched to solids by position, so both must keep the same order. With three
  // solids, child 2 gives solids[2], while -1 or 3 falls through to solids[0].
  if (b->compound && childIndex >= 0 && childIndex < int(b->solids.size()))
    return b->solids[size_t(childIndex)]->collider;
  return b->solids[0]->collider;
}

// --- queries ---------------------------------------------------------------------------------

namespace {
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
  LayerRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  // Replaces Bullet's own group and mask test, so the object's filter group has to carry its layer
  // bit for layerMask to match.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->getUserPointer() || (o->getUserIndex() & kSoft)) return false;
    if (!hitTriggers && (o->getUserIndex() & kTrigger)) return false;
    return (uint32_t(proxy->m_collisionFilterGroup) & layerMask) != 0;
  }
  // Bullet reports a hit here only if it is no farther than the closest so far, so child stays
  // paired with the object the base class records.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  uint32_t layerMask;
  bool hitTriggers;
  int child = -1;
};
}  // namespace

bool WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        RaycastHit* hit, uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (length <= 0 || maxDistance <= 0) return false;
  // Transforms may have changed since the last step. They are pushed in first, then the boxes
  // refreshed, because the ray finds its candidates by those boxes.
  Sync(step_);
  world_->updateAabbs();
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  LayerRay ray(from, to, layerMask, hitTriggers);
  world_->rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  if (hit) {
    hit->collider = ResolveCollider(ray.m_collisionObject, ray.child);
    hit->point = FromBt(ray.m_hitPointWorld);
    hit->normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    // The ray is exactly maxDistance long, whatever the length of direction: a fraction of 0.25
    // with maxDistance 8 gives 2.
    hit->distance = ray.m_closestHitFraction * maxDistance;
  }
  return true;
}

}  // namespace engine::physics_detail
