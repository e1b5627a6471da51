#pragma once
// Private to engine/physics. Bullet's collision algorithm for a compound shape against another
// shape, kept when its pair ends for the next pair that needs one: a new one allocates its list of
// children, the stack of its walk down the children's tree and its list of contact manifolds, and
// a ball begins a pair with the rim's ring and with the net's every time it comes near them.
// A kept one is set up as a new one would be, so contacts come out exactly the same.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

class CompoundPairs {
 public:
  CompoundPairs();
  ~CompoundPairs();
  CompoundPairs(const CompoundPairs&) = delete;
  CompoundPairs& operator=(const CompoundPairs&) = delete;

  // Takes over, in dispatcher, every pair of shapes for which configuration makes Bullet's
  // compound algorithm.
  void Register(btCollisionConfiguration& configuration, btCollisionDispatcher& dispatcher);

 private:
  class Kept;
  class Pair;
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    CompoundPairs* owner = nullptr;
    bool swapped = false;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };
  void Release(Kept* kept);

  CreateFunc create_, createSwapped_;
  std::vector<std::unique_ptr<Kept>> all_;
  std::vector<Kept*> free_;
};

}  // namespace engine::physics_detail
