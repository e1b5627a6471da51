#pragma once
// Private to engine/physics: the Bullet objects behind the components, and the world that owns
// them. Nothing outside this folder includes it. The world's work is spread by concept:
// world_build.cpp (joining, leaving and building), world_step.cpp (pushing, stepping, pulling),
// contact_tracker.cpp (begin events), world_queries.cpp (ray casts and look-ups).

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/physics/compound_pairs.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_builder.h"

namespace engine {
class Cloth;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// Bits of a collision object's user index, read by the pair filter.
enum ObjectFlag : int {
  kMoving = 1,    // a dynamic or kinematic body, a body's trigger, or cloth: may meet static ones
  kTrigger = 2,   // reports entries, pushes nothing
  kDynamic = 4,   // moved by the solver
  kSoft = 8,      // cloth: meets dynamic bodies only
  kResting = 16,  // cloth out of Bullet's soft body passes: meets nothing until it is back
};

// Where a Transform is in the world, found in one walk up its parents.
struct Placement {
  glm::mat3 basis;  // rotation and scale (with any shear the parents' scales make)
  Vec3 origin;
  Quat rotation;
  Vec3 lossyScale;
  Vec3 Apply(const Vec3& local) const { return basis * local + origin; }
};
Placement PlacementOf(const Transform& t);

// The local poses of an object and its parents that gave its world pose: the same ones give the
// same pose, so a still object costs a comparison per step instead of a walk of matrices.
struct PoseChain {
  struct LocalPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  static constexpr int kRememberedDepth = 4;
  LocalPose poses[kRememberedDepth];
  int depth = -1;  // none remembered (or too deep to remember)
  bool Same(const Transform& t) const;
  void Remember(const Transform& t);
  void Forget() { depth = -1; }
};

class WorldImpl;
struct BodySlot;

// What a collision object's user pointer points at.
struct Slot {
  enum class Kind { Collider, Body, Cloth };
  explicit Slot(Kind k, WorldImpl* w) : kind(k), world(w) {}
  virtual ~Slot() = default;
  Kind kind;
  WorldImpl* world;
};

struct ColliderSlot : Slot {
  ColliderSlot(WorldImpl* w, Collider* c) : Slot(Kind::Collider, w), collider(c) {}
  Collider* collider;
  std::unique_ptr<btCollisionShape> shape;               // built at scale 1, scaled in place
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound shape
  std::optional<ShapeKey> key;                           // what shape was built from
  // Its own collision object, unless it is a solid part of a body's shape.
  std::unique_ptr<btRigidBody> object;
  BodySlot* body = nullptr;
  bool dirty = true;  // settings changed: rebuild before the next step
  // Moving with a body or by Transform changes: awake in Bullet, and kinematic when solid.
  // Otherwise static and asleep, so Bullet neither refits nor tracks it. A static collider starts
  // moving on its first move and turns static again once it has stood still a while.
  bool moving = false;
  long movedAtStep = 0;
  bool everMoved = false;
  PoseChain chain;  // the poses that gave position, rotation and scale
  Vec3 scale{1};
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  int layer = 0;
};

struct BodySlot : Slot {
  BodySlot(WorldImpl* w, Rigidbody* r, int id) : Slot(Kind::Body, w), rigidbody(r), id(id) {}
  Rigidbody* rigidbody;
  int id;  // non-zero; the body's own triggers carry it so they never meet the body
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderSlot*> solids;  // by child index of the compound
  bool dirty = true;
  bool shapeless = false;  // no solids: moved by the world itself, not in Bullet's
  PoseChain chain;         // that gave the pulled pose
  Vec3 pulledPosition{0};  // the Transform's pose after the last pull or move by the game
  Quat pulledRotation{1, 0, 0, 0};
  // Bullet's pose after the last step, as pulled; none (never equal) after a move by the game.
  Vec3 stepPosition{std::numeric_limits<float>::quiet_NaN()};
  Quat stepRotation{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
  void ForgetStepPose() {
    stepPosition = Vec3(std::numeric_limits<float>::quiet_NaN());
    stepRotation = Quat(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0);
  }
  Vec3 velocityBeforeStep{0};
};

struct ClothSlot : Slot {
  ClothSlot(WorldImpl* w, Cloth* c) : Slot(Kind::Cloth, w), cloth(c) {}
  Cloth* cloth;
  std::unique_ptr<btSoftBody> body;
  bool dirty = true;
  Placement placement{};  // of the cloth's object, for the current step
  PoseChain chain;        // that gave the placement
  int stillSteps = 0;     // in a row, with the object unmoved and every node slow
  // Awake, with a moving body within reach: in Bullet's soft body passes, which find and solve
  // contacts. Awake with none near, it swings in SwingCloth, the same arithmetic without them.
  bool inBullet = false;
  btVector3 low{0, 0, 0}, high{0, 0, 0};  // the nodes' bounds after the last step
};

// Bullet's world, with contacts that keep their bounciness. Bullet solves a contact found before
// the bodies touch (every swept contact, and near ones) as "close the gap, then bounce": the
// bounce loses gap ÷ step of speed, and swept contacts get no bounce at all. After integration we
// give each such contact the normal speed its restitution asks for at the moment of impact.
class BouncingWorld : public btSoftRigidDynamicsWorld {
 public:
  BouncingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration,
                btSoftBodySolver* softBodySolver);
  void solveConstraints(btContactSolverInfo& info) override;

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  struct Approach {
    btPersistentManifold* manifold;
    int point;
    btScalar impactSpeed;  // relative normal speed at impact, > 0
  };
  btAlignedObjectArray<Approach> approaches_;
};

// Bullet's sequential impulse solver, its lists for a step's contacts given room for a busy step
// from the start: each grows to the most contacts a step has had, so the first busy steps of a
// session (the ball on the rim and the backboard at once, say) would allocate in mid-flight.
class ContactSolver : public btSequentialImpulseConstraintSolver {
 public:
  ContactSolver();
};

// Bullet's soft body solver, with the constraint pass of a cluster-free cloth done in place: the
// same arithmetic, without the per-step scratch allocations for clusters it does not have.
class ClothSolver : public btDefaultSoftBodySolver {
 public:
  void solveConstraints(btScalar solverdt) override;
};

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

class WorldImpl {
 public:
  explicit WorldImpl(PhysicsLayers& layers);
  ~WorldImpl();

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* r);
  void Remove(Rigidbody* r);
  void Add(Cloth* c);
  void Remove(Cloth* c);
  void MarkStructure() { structureDirty_ = true; }

  void SetGravity(const Vec3& g);
  Vec3 Gravity() const { return gravity_; }
  float Step() const { return step_; }

  // Before the step: build what changed, push Transforms.
  void Sync(float step);
  void Simulate(float step);
  // After the step: pull dynamic poses and cloth nodes, collect and deliver begin events.
  void Pull();
  void CollectEvents() { contacts_.Collect(*dispatcher_, *this); }
  void Dispatch() { contacts_.Dispatch(); }
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
               uint32_t layerMask, bool hitTriggers);

  Collider* ResolveCollider(const btCollisionObject* object, int childIndex) const;
  // A Bullet object's velocity as the step began (what a contact reports).
  Vec3 VelocityOf(const btCollisionObject* object) const;
  btRigidBody* BodyObject(Rigidbody* r) const;
  // Bullet's per-second damping that removes drag × step of the speed every step.
  float DampingFor(float drag) const;
  void ApplyBodyGravity(BodySlot& b);
  size_t BodyCount() const { return bodies_.size(); }
  size_t ColliderCount() const { return colliders_.size(); }
  size_t ContactCacheCells() const;

 private:
  void RefreshAttachments();
  void RebuildCollider(ColliderSlot& c);
  void SetMoving(ColliderSlot& c, bool moving);
  void RebuildBody(BodySlot& b);
  // One step of a shapeless body, as Bullet steps a body that touches nothing.
  void MoveShapeless(BodySlot& b, float step);
  void RebuildCloth(ClothSlot& c);
  // Before the step: wakes a sleeping cloth whose object moved or that a moving body nears, hands
  // it to Bullet while a body is near and takes it back when none is, and moves its pins.
  void PushCloth(ClothSlot& c, float step);
  bool MovingBodyNear(const ClothSlot& c, float step) const;
  void SetInBullet(ClothSlot& c, bool inBullet);
  // An awake cloth out of Bullet's passes: one step of Bullet's own integration and link solving.
  void SwingCloth(ClothSlot& c, float step);
  // After the pull: puts a cloth to sleep once it has hung still long enough.
  void SleepClothIfStill(ClothSlot& c);
  void RemoveObject(btCollisionObject* object);
  // A collider leaving the world leaves its object parked in Bullet's broadphase, meeting
  // nothing, for the next collider of the same shape to take: adding an object to Bullet
  // allocates its proxy and tree nodes, and a line is drawn anew every game.
  bool Park(std::unique_ptr<ColliderSlot>& s);
  bool TakeParked(ColliderSlot& s);
  // A single shape no collider uses any more is kept for the next one built from the same values.
  void RetireShape(ColliderSlot& s);
  bool TakeSpareShape(ColliderSlot& s);
  void KeepInMovingTree(btCollisionObject& o);
  // Before a shape is freed or rescaled: drops what the cloths' contacts cached about it.
  void ForgetShape(btCollisionShape* shape);
  void ForgetShapes(ColliderSlot& c);
  // Fills the cloths' cache of distances, all around every dynamic body's shapes, before any
  // node is looked up in it: see contact_cache.cpp.
  void WarmContactCache();
  void WarmShape(btCollisionShape& shape, btScalar margin);
  void ForgetPairsOf(const Collider* c);
  BodySlot* FindBody(Collider* c) const;

  PhysicsLayers& layers_;
  uint32_t layersVersion_ = 0;
  CompoundPairs compoundPairs_;  // outlives the dispatcher and every pair in it
  std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<ContactSolver> solver_;
  ClothSolver clothSolver_;  // outlives world_, which uses it
  std::unique_ptr<BouncingWorld> world_;
  PairFilter filter_;
  Vec3 gravity_{0, -9.81f, 0};
  float step_ = 0.02f;
  bool structureDirty_ = true;
  int nextBodyId_ = 1;
  long steps_ = 0;  // steps simulated

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<std::unique_ptr<ClothSlot>> cloths_;
  static constexpr size_t kMaxParked = 4;
  std::vector<std::unique_ptr<ColliderSlot>> parked_;
  std::vector<std::pair<ShapeKey, std::unique_ptr<btCollisionShape>>> spareShapes_;
  std::vector<const btCollisionShape*> warmedShapes_;  // whose cells the cache holds all round
  bool warmPending_ = false;  // a body or a cloth was built or rescaled since the last warming

  ContactTracker contacts_;
};

}  // namespace engine::physics_detail
