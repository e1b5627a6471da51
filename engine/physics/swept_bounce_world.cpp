/*
 * Gives fast bodies their bounce after a predictive contact has stopped them, and decides which
 * broadphase pairs may meet. createPredictiveContacts records how fast each swept pair closes
 * before the solver changes it; integrateTransforms, later in the same step, compares that with
 * the speed left and adds the missing rebound. approaches_ carries the records between the two and
 * is refilled each step. PairFilter works apart from this, on the flags and owner ids kept in the
 * objects' user indexes.
 */
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

namespace {
btVector3 PointVelocity(const btRigidBody* body, const btVector3& worldPoint) {
  // upcast gives null for an object that is not a rigid body; it counts as standing still.
  if (!body) return btVector3(0, 0, 0);
  return body->getVelocityInLocalPoint(worldPoint - body->getCenterOfMassPosition());
}
}  // namespace

void SweptBounceWorld::createPredictiveContacts(btScalar timeStep) {
  btSoftRigidDynamicsWorld::createPredictiveContacts(timeStep);
  approaches_.resize(0);
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    btPersistentManifold* m = m_predictiveManifolds[i];
    if (m->getNumContacts() == 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(0);
    const auto* a = btRigidBody::upcast(m->getBody0());
    const auto* b = btRigidBody::upcast(m->getBody1());
    const btVector3 v = PointVelocity(a, pt.m_positionWorldOnB) - PointVelocity(b, pt.m_positionWorldOnB);
    // The normal points from B towards A, so a negative speed means the two are closing.
    approaches_.push_back({m, v.dot(pt.m_normalWorldOnB)});
  }
}

void SweptBounceWorld::integrateTransforms(btScalar timeStep) {
  btSoftRigidDynamicsWorld::integrateTransforms(timeStep);
  const btScalar threshold = getSolverInfo().m_restitutionVelocityThreshold;
  for (int i = 0; i < approaches_.size(); ++i) {
    btPersistentManifold* m = approaches_[i].manifold;
    if (m->getNumContacts() == 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(0);
    const btScalar approach = approaches_[i].normalSpeed;
    // Only where the solver stopped the body: it would have reached the surface in this step.
    if (pt.m_appliedImpulse <= 0 || -approach < threshold) continue;
    auto* a = btRigidBody::upcast(const_cast<btCollisionObject*>(m->getBody0()));
    auto* b = btRigidBody::upcast(const_cast<btCollisionObject*>(m->getBody1()));
    const btScalar e = gCalculateCombinedRestitutionCallback(m->getBody0(), m->getBody1());
    if (e <= 0) continue;
    const btVector3& n = pt.m_normalWorldOnB;
    const btScalar now =
        ((a ? a->getLinearVelocity() : btVector3(0, 0, 0)) -
         (b ? b->getLinearVelocity() : btVector3(0, 0, 0)))
            .dot(n);
    // With e 0.5, an approach of -10 wants 5. If the solver left 0 and a mass of 2 hit a static
    // body, the impulse is 5 / 0.5 = 10, which adds exactly 5.
    const btScalar wanted = -e * approach;
    // A pair already parting fast enough is left alone, so the impulse only ever pushes apart.
    if (wanted <= now) continue;
    // Static and kinematic bodies count as infinitely heavy. If neither side can move, the sum is
    // 0 and the pair is skipped before the division.
    const btScalar invA = a && !a->isStaticOrKinematicObject() ? a->getInvMass() : 0;
    const btScalar invB = b && !b->isStaticOrKinematicObject() ? b->getInvMass() : 0;
    if (invA + invB <= 0) continue;
    const btScalar impulse = (wanted - now) / (invA + invB);
    if (invA > 0) a->applyCentralImpulse(n * impulse);
    if (invB > 0) b->applyCentralImpulse(-n * impulse);
  }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Both sides must accept the other's layer; one refusal is enough to drop the pair.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const int f0 = o0->getUserIndex(), f1 = o1->getUserIndex();
  if (!((f0 | f1) & kMoving)) return false;  // static colliders never meet each other
  // A soft object meets only objects marked kDynamic, so static colliders and kinematic bodies are
  // refused.
  if ((f0 & kSoft) && !(f1 & kDynamic)) return false;
  if ((f1 & kSoft) && !(f0 & kDynamic)) return false;
  // A body never meets its own triggers, nor do they meet each other.
  const int owner0 = o0->getUserIndex3(), owner1 = o1->getUserIndex3();
  // A collider without a body stores 0, so two zeros do not count as a shared owner.
  if (owner0 > 0 && owner0 == owner1) return false;
  return true;
}

}  // namespace engine::physics_detail
