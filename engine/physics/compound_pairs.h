#pragma once
// Private to engine/physics. Bullet's collision algorithm for a compound shape against another
// shape, kept when its pair ends for the next pair that needs one: a new one allocates its list of
// children, the stack of its walk down the children's tree and its list of contact manifolds, and
// a ball begins a pair with the rim's ring and with the net's every time it comes near them.
// A kept one is set up as a new one would be, so contacts come out exactly the same.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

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
  // Runs a new algorithm on a pair of its own, a sphere touching a compound of one sphere, so
  // that the lists it grows on its first contact (Bullet's, out of reach) have their room before
  // it meets the game's shapes; what it made there is gone again before it is handed out.
  void Prime(Kept& kept, btDispatcher* dispatcher);

  CreateFunc create_, createSwapped_;
  btSphereShape primerSphere_{1};
  btCompoundShape primerCompound_;
  btCollisionObject primerA_, primerB_;
  std::vector<std::unique_ptr<Kept>> all_;
  std::vector<Kept*> free_;
};

}  // namespace engine::physics_detail
