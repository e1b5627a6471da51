/*
 * Turns Bullet's contact manifolds into one begin event per pair of colliders that starts
 * touching. Collect gathers the manifolds, groups them by pair and compares them with the pairs
 * kept from its previous run; Dispatch then delivers the queued events to components on both
 * sides. Callbacks therefore run outside the walk over the manifolds. inContact_ must stay sorted,
 * since Collect searches it by bisection.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine::physics_detail {

ContactTracker::ContactTracker() {
  // Room for a busy step's contacts from the start, so steps do not grow them now and then.
  constexpr size_t kContacts = 32;
  seen_.reserve(kContacts);
  inContact_.reserve(kContacts);
  nextInContact_.reserve(kContacts);
  events_.reserve(kContacts);
  dispatching_.reserve(kContacts);
}

void ContactTracker::Forget(const Collider* c) {
  const uint64_t id = c->CreationId();
  // Erasing keeps the rest in order. A forgotten pair that touches again counts as new; events
  // already queued stay, and Dispatch checks them.
  std::erase_if(inContact_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const WorldImpl& world) {
  seen_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    int touch = -1;
    for (int p = 0; p < points && touch < 0; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // An impulse counts as well as overlap, because a hit may have parted again by the end of
      // the step: distance 0.01 with impulse 0.2 touches, with impulse 0 it is merely near.
      if (pt.getDistance() < 0 || pt.getAppliedImpulse() > 0) touch = p;
    }
    const btManifoldPoint& pt = m->getContactPoint(touch < 0 ? 0 : touch);
    Collider* first = world.ResolveCollider(m->getBody0(), pt.m_index0);
    Collider* second = world.ResolveCollider(m->getBody1(), pt.m_index1);
    if (!first || !second || first == second) continue;
    Seen s;
    const uint64_t i1 = first->CreationId(), i2 = second->CreationId();
    // The smaller id goes first, so manifolds (7, 3) and (3, 7) share the key {3, 7}. first and
    // second keep the manifold's order, which the normal and velocity depend on.
    s.pair = i1 < i2 ? Pair{i1, i2} : Pair{i2, i1};
    s.order = int(seen_.size());
    s.touching = touch >= 0;
    s.first = first;
    s.second = second;
    s.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
    s.normal = FromBt(pt.m_normalWorldOnB);
    s.relativeVelocity = world.VelocityOf(m->getBody0()) - world.VelocityOf(m->getBody1());
    seen_.push_back(s);
  }
  // A pair may have several manifolds (a swept one and a normal one): touching if any touches.
  // Kept in manifold order within a pair, without the buffer a stable sort would allocate.
  std::sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) {
    return x.pair == y.pair ? x.order < y.order : x.pair < y.pair;
  });
  nextInContact_.clear();
  for (size_t i = 0; i < seen_.size();) {
    size_t j = i;
    const Seen* touching = nullptr;
    for (; j < seen_.size() && seen_[j].pair == seen_[i].pair; ++j)
      if (seen_[j].touching && !touching) touching = &seen_[j];
    const Pair pair = seen_[i].pair;
    const bool was = std::binary_search(inContact_.begin(), inContact_.end(), pair);
    // A pair once in contact stays so while any manifold still has points, even with a small gap,
    // so touch, gap, touch gives one event. It ends when no points remain. Pushing in seen_ order
    // keeps the list sorted.
    if (touching || was) nextInContact_.push_back(pair);
    if (touching && !was) {
      const bool trigger = touching->first->IsTrigger() || touching->second->IsTrigger();
      events_.push_back({touching->first, touching->second, trigger, touching->point,
                         touching->normal, touching->relativeVelocity});
    }
    i = j;
  }
  inContact_.swap(nextInContact_);
}

namespace {
// The components on the collider's object and, when it moves with a body elsewhere, on the body's.
template <class Fn>
void Deliver(Collider& c, Fn&& fn) {
  GameObject* own = c.Object();
  Rigidbody* r = c.AttachedRigidbody();
  GameObject* body = r ? r->Object() : nullptr;
  // When the body sits on the collider's own object the second entry is null, so its components
  // are not called twice.
  for (GameObject* o : {own, body == own ? nullptr : body}) {
    if (!o) continue;
    // By index: a callback may add components.
    for (size_t i = 0; i < o->Components().size(); ++i) {
      Component* comp = o->Components()[i].get();
      if (comp->IsActiveAndEnabled()) fn(*comp);
    }
  }
}
}  // namespace

void ContactTracker::Dispatch() {
  // The loop walks its own list, so events queued meanwhile go to events_ and wait for the next
  // Dispatch.
  dispatching_.swap(events_);
  events_.clear();
  for (const Event& e : dispatching_) {
    // Asked again before each callback, as an earlier one may have destroyed or disabled either
    // collider.
    auto live = [&] {
      Collider* a = e.a.Get();
      Collider* b = e.b.Get();
      return a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
    };
    if (!live()) continue;
    if (e.trigger) {
      Deliver(*e.a.Get(), [&](Component& c) {
        if (Collider* other = e.b.Get(); other && live()) c.OnTriggerEnter(*other);
      });
      Deliver(*e.b.Get(), [&](Component& c) {
        if (Collider* other = e.a.Get(); other && live()) c.OnTriggerEnter(*other);
      });
    } else {
      Deliver(*e.a.Get(), [&](Component& c) {
        if (!live()) return;
        c.OnContactBegin(Contact{e.a.Get(), e.b.Get(), e.point, e.normal, e.relativeVelocity});
      });
      if (!live()) continue;
      Deliver(*e.b.Get(), [&](Component& c) {
        if (!live()) return;
        // Seen from b, so both vectors flip: a normal of (0, 1, 0) for a becomes (0, -1, 0) here.
        c.OnContactBegin(Contact{e.b.Get(), e.a.Get(), e.point, -e.normal, -e.relativeVelocity});
      });
    }
  }
  dispatching_.clear();
}

}  // namespace engine::physics_detail
