// The cloths' cache of distances to the shapes they meet: Bullet's sparse distance field, keyed
// by the shape's address and by a cell of 3×3×3 voxels around it, each cell made the first time a
// cloth node is looked up in it and kept until the shape is forgotten (this Bullet never ages
// cells out; past its cap it starts afresh).

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {
// Bullet checks a node whose bounds (the node grown by two of the cloth's margins) meet the
// shape's bounds grown by one more: a node looked up lies within three margins of the shape's
// bounds on each axis, the bounds of a fast node also grown along its velocity.
constexpr float kReachMargins = 3;
constexpr int kCellVoxels = 3;  // the cache's cells, in voxels a side
}  // namespace

// A shape freed or rescaled would leave its cells behind for good (a ball's collider is rebuilt
// every game), or lend them to a shape made later at the same address.
void WorldImpl::ForgetShape(btCollisionShape* shape) {
  std::erase(warmedShapes_, shape);
  auto& cache = world_->getWorldInfo().m_sparsesdf;
  if (!shape || cache.ncells == 0) return;
  cache.ncells -= cache.RemoveReferences(shape);  // which does not count them off itself
}

void WorldImpl::ForgetShapes(ColliderSlot& c) {
  ForgetShape(c.shape.get());
  for (auto& part : c.parts) ForgetShape(part.get());
}

size_t WorldImpl::ContactCacheCells() const {
  const auto& table = world_->getWorldInfo().m_sparsesdf.cells;
  size_t cells = 0;
  for (int i = 0; i < table.size(); ++i)
    for (const auto* cell = table[i]; cell; cell = cell->next) ++cells;
  return cells;
}

// Made lazily, a cell costs an allocation in the middle of a flight, wherever a ball first meets
// the net at a new spot of its own surface, and that goes on for games. Made here, once per shape,
// they are the very cells Bullet would make (each depends on the shape and its place alone), so
// the net moves exactly as it would.
void WorldImpl::WarmContactCache() {
  warmPending_ = false;
  btScalar margin = -1;
  for (const auto& c : cloths_)
    if (c->body) margin = std::max(margin, c->body->getCollisionShape()->getMargin());
  if (margin < 0) return;  // no cloth to meet anything
  for (const auto& b : bodies_) {
    if (!b->object || b->shapeless || b->rigidbody->IsKinematic()) continue;  // cloth skips them
    for (const ColliderSlot* s : b->solids)
      if (s->shape) WarmShape(*s->shape, margin);
  }
}

void WorldImpl::WarmShape(btCollisionShape& shape, btScalar margin) {
  if (!shape.isConvex()) return;  // Bullet measures no distance to other shapes
  if (std::find(warmedShapes_.begin(), warmedShapes_.end(), &shape) != warmedShapes_.end()) return;
  warmedShapes_.push_back(&shape);
  auto& cache = world_->getWorldInfo().m_sparsesdf;
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  btVector3 extent = low.absolute();
  extent.setMax(high.absolute());
  // Looked up in the shape's own frame, which turns with it: a sphere around its bounds, one voxel
  // more for a fast node's bounds.
  const btScalar reach =
      std::sqrt(btScalar(3)) * (extent[extent.maxAxis()] + kReachMargins * margin) + cache.voxelsz;
  const btScalar cell = cache.voxelsz * kCellVoxels;
  const int n = int(std::ceil(reach / cell));
  auto gap = [cell](int i) {  // from 0 to the nearest point of cell i along one axis
    const btScalar low = btScalar(i) * cell, high = low + cell;
    return low > 0 ? low : (high < 0 ? -high : 0);
  };
  for (int i = -n; i < n; ++i)
    for (int j = -n; j < n; ++j)
      for (int k = -n; k < n; ++k) {
        const btScalar x = gap(i), y = gap(j), z = gap(k);
        if (x * x + y * y + z * z > reach * reach) continue;
        btVector3 normal;
        const btVector3 centre =
            (btVector3(btScalar(i), btScalar(j), btScalar(k)) + btVector3(0.5f, 0.5f, 0.5f)) * cell;
        cache.Evaluate(centre, &shape, normal, 0);
      }
}

}  // namespace engine::physics_detail
