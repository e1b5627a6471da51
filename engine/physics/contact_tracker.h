#pragma once
// Private to engine/physics: the begin events of contacts and trigger entries. After each step it
// reads Bullet's manifolds, keeps the pairs that touch, and turns pairs that began touching into
// events, which it delivers after the step to the components of both sides. Pairs are keyed by
// the colliders' creation ids, so a step's events come in the same order in every run.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class WorldImpl;

class ContactTracker {
 public:
  ContactTracker();
  // Reads the step's manifolds; pairs that began touching become events.
  void Collect(btCollisionDispatcher& dispatcher, const WorldImpl& world);
  // Delivers the events collected, skipping sides switched off or destroyed meanwhile.
  void Dispatch();
  // Forgets every pair of a collider that leaves the world.
  void Forget(const Collider* c);

 private:
  // Two colliders by creation id (a < b), so pairs, and the events of a step, come in an order
  // that is the same in every run, whatever was made and freed before.
  struct Pair {
    uint64_t a;
    uint64_t b;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  struct Seen {
    Pair pair;
    bool touching;
    Collider* first;  // the manifold's first body
    Collider* second;
    Vec3 point, normal, relativeVelocity;  // normal from second towards first
    int order;                             // of its manifold
  };
  std::vector<Seen> seen_;
  std::vector<Pair> inContact_;  // sorted: pairs touching since they began
  std::vector<Pair> nextInContact_;
  struct Event {
    Handle<Collider> a, b;
    bool trigger;
    Vec3 point, normal, relativeVelocity;  // normal from b towards a
  };
  std::vector<Event> events_;
  std::vector<Event> dispatching_;
};

}  // namespace engine::physics_detail
