#include "engine/physics/compound_pairs.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine::physics_detail {

// Bullet's own algorithm, which can be set up again for a new pair.
class CompoundPairs::Kept : public btCompoundCollisionAlgorithm {
 public:
  using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

  // What Bullet's constructor does, into the room this one already has.
  void Reuse(const btCollisionAlgorithmConstructionInfo& info,
             const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
             bool swapped) {
    m_dispatcher = info.m_dispatcher1;
    m_isSwapped = swapped;
    m_sharedManifold = info.m_manifold;
    m_ownsManifold = false;
    const btCollisionObjectWrapper* compound = swapped ? body1 : body0;
    m_compoundShapeRevision =
        static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision();
    preallocateChildAlgorithms(body0, body1);
  }
  // What Bullet's destructor does: the children's algorithms go, and their manifolds with them.
  // Emptied too (the room stays), as Bullet leaves the freed ones in the list.
  void End() {
    removeChildAlgorithms();
    Drop();
  }
  void Drop() { m_childCollisionAlgorithms.resize(0); }
};

// What the pair holds, in the dispatcher's pool as usual; its end hands the algorithm back.
class CompoundPairs::Pair : public btCollisionAlgorithm {
 public:
  Pair(const btCollisionAlgorithmConstructionInfo& info, CompoundPairs& owner, Kept& kept)
      : btCollisionAlgorithm(info), owner_(owner), kept_(kept) {}
  ~Pair() override { owner_.Release(&kept_); }
  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override {
    kept_.processCollision(body0, body1, info, result);
  }
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& info, btManifoldResult* result) override {
    return kept_.calculateTimeOfImpact(body0, body1, info, result);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    kept_.getAllContactManifolds(manifolds);
  }

 private:
  CompoundPairs& owner_;
  Kept& kept_;
};

CompoundPairs::CompoundPairs() {
  create_.owner = createSwapped_.owner = this;
  createSwapped_.swapped = true;
  constexpr size_t kUsualPairs = 8;
  all_.reserve(kUsualPairs);
  free_.reserve(kUsualPairs);
  primerCompound_.addChildShape(btTransform::getIdentity(), &primerSphere_);
  primerA_.setCollisionShape(&primerCompound_);
  primerB_.setCollisionShape(&primerSphere_);
  primerB_.getWorldTransform().setOrigin(btVector3(1.5f, 0, 0));
  primerA_.setUserIndex2(0);  // the game's material combination: the plain one
  primerB_.setUserIndex2(0);
}

// A pair still open when the world goes (there should be none) leaves its children's algorithms
// to the dispatcher's pool, gone before this, as Bullet's own algorithm would.
CompoundPairs::~CompoundPairs() {
  for (auto& kept : all_) kept->Drop();
}

void CompoundPairs::Register(btCollisionConfiguration& configuration,
                             btCollisionDispatcher& dispatcher) {
  btCollisionAlgorithmCreateFunc* compound = configuration.getCollisionAlgorithmCreateFunc(
      COMPOUND_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE);
  btCollisionAlgorithmCreateFunc* swapped = configuration.getCollisionAlgorithmCreateFunc(
      SPHERE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
  for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i)
    for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
      btCollisionAlgorithmCreateFunc* f = configuration.getCollisionAlgorithmCreateFunc(i, j);
      if (f == compound)
        dispatcher.registerCollisionCreateFunc(i, j, &create_);
      else if (f == swapped)
        dispatcher.registerCollisionCreateFunc(i, j, &createSwapped_);
    }
}

btCollisionAlgorithm* CompoundPairs::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  Kept* kept = nullptr;
  if (!owner->free_.empty()) {
    kept = owner->free_.back();
    owner->free_.pop_back();
    kept->Reuse(info, body0, body1, swapped);
  } else {
    owner->all_.push_back(std::make_unique<Kept>(info, body0, body1, swapped));
    owner->free_.reserve(owner->all_.size());  // so a pair's end never allocates
    kept = owner->all_.back().get();
    owner->Prime(*kept, info.m_dispatcher1);
    kept->Reuse(info, body0, body1, swapped);
  }
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Pair));
  return new (memory) Pair(info, *owner, *kept);
}

void CompoundPairs::Prime(Kept& kept, btDispatcher* dispatcher) {
  const btCollisionObjectWrapper a(nullptr, &primerCompound_, &primerA_,
                                   primerA_.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper b(nullptr, &primerSphere_, &primerB_, primerB_.getWorldTransform(),
                                   -1, -1);
  btCollisionAlgorithmConstructionInfo info;
  info.m_dispatcher1 = dispatcher;
  kept.Reuse(info, &a, &b, false);
  btManifoldResult result(&a, &b);
  const btDispatcherInfo settings;
  kept.processCollision(&a, &b, settings, &result);  // the child meets the sphere
  kept.processCollision(&a, &b, settings, &result);  // and its manifold is listed
  // Its manifold, the dispatcher's last, goes as it came: the others keep their order.
  kept.End();
}

void CompoundPairs::Release(Kept* kept) {
  kept->End();
  free_.push_back(kept);
}

}  // namespace engine::physics_detail
