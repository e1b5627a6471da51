#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <cmath>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

namespace {
btVector3 PointVelocity(const btRigidBody* body, const btVector3& worldPoint) {
  if (!body) return btVector3(0, 0, 0);
  return body->getVelocityInLocalPoint(worldPoint - body->getCenterOfMassPosition());
}
btVector3 GravityOf(const btRigidBody* body) {
  return body && !body->isStaticOrKinematicObject() ? body->getGravity() : btVector3(0, 0, 0);
}
// Contacts a busy step may have: a ball on several of the rim's parts, the backboard and a line.
constexpr int kContactRoom = 64;
}  // namespace

BouncingWorld::BouncingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             btSoftBodySolver* softBodySolver)
    : btSoftRigidDynamicsWorld(dispatcher, broadphase, solver, configuration, softBodySolver) {
  approaches_.reserve(kContactRoom);
}

ContactSolver::ContactSolver() {
  m_tmpSolverBodyPool.reserve(kContactRoom / 2);
  m_tmpSolverContactConstraintPool.reserve(kContactRoom);
  m_tmpSolverContactFrictionConstraintPool.reserve(kContactRoom);
  m_orderTmpConstraintPool.reserve(kContactRoom);
  m_orderFrictionConstraintPool.reserve(kContactRoom);
}

void BouncingWorld::solveConstraints(btContactSolverInfo& info) {
  approaches_.resize(0);
  btDispatcher* dispatcher = getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const auto* a = btRigidBody::upcast(m->getBody0());
    const auto* b = btRigidBody::upcast(m->getBody1());
    if (!a || !b || !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())
      continue;
    // Only a gap closed within the step; touching and penetrating contacts bounce in the solver.
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      const btScalar gap = pt.getDistance();
      if (gap <= 0) continue;
      const btVector3& n = pt.m_normalWorldOnB;
      const btScalar vn =
          (PointVelocity(a, pt.m_positionWorldOnB) - PointVelocity(b, pt.m_positionWorldOnB))
              .dot(n);
      if (vn >= 0) continue;
      const btScalar an = (GravityOf(a) - GravityOf(b)).dot(n);
      const btScalar impact2 = vn * vn - 2 * btMin(an, btScalar(0)) * gap;
      approaches_.push_back({m, p, btSqrt(impact2)});
      break;  // one per manifold: a ball touches at one point
    }
  }
  btSoftRigidDynamicsWorld::solveConstraints(info);
}

void BouncingWorld::integrateTransforms(btScalar timeStep) {
  btSoftRigidDynamicsWorld::integrateTransforms(timeStep);
  const btScalar threshold = getSolverInfo().m_restitutionVelocityThreshold;
  for (int i = 0; i < approaches_.size(); ++i) {
    btPersistentManifold* m = approaches_[i].manifold;
    if (approaches_[i].point >= m->getNumContacts()) continue;
    const btManifoldPoint& pt = m->getContactPoint(approaches_[i].point);
    const btScalar impact = approaches_[i].impactSpeed;
    // Only where the solver stopped the bodies: they would have met within this step.
    if (pt.m_appliedImpulse <= 0 || impact < threshold) continue;
    const btScalar e = gCalculateCombinedRestitutionCallback(m->getBody0(), m->getBody1());
    if (e <= 0) continue;
    auto* a = btRigidBody::upcast(const_cast<btCollisionObject*>(m->getBody0()));
    auto* b = btRigidBody::upcast(const_cast<btCollisionObject*>(m->getBody1()));
    const btVector3& n = pt.m_normalWorldOnB;
    const btScalar now = (a->getLinearVelocity() - b->getLinearVelocity()).dot(n);
    const btScalar wanted = e * impact;
    if (wanted <= now) continue;
    const btScalar invA = a->isStaticOrKinematicObject() ? 0 : a->getInvMass();
    const btScalar invB = b->isStaticOrKinematicObject() ? 0 : b->getInvMass();
    if (invA + invB <= 0) continue;
    const btScalar impulse = (wanted - now) / (invA + invB);
    if (invA > 0) a->applyCentralImpulse(n * impulse);
    if (invB > 0) b->applyCentralImpulse(-n * impulse);
  }
}

void BouncingWorld::createPredictiveContacts(btScalar timeStep) {
  // Bullet's own, except that the list of the last step's swept contacts keeps its storage:
  // Bullet's release frees it, and every step with a swept contact would allocate it again.
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
  m_predictiveManifolds.resize(0);
  if (m_nonStaticRigidBodies.size() > 0)
    createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(),
                                     timeStep);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const int f0 = o0->getUserIndex(), f1 = o1->getUserIndex();
  if (!((f0 | f1) & kMoving)) return false;  // static colliders never meet each other
  if ((f0 | f1) & kResting) return false;
  if ((f0 & kSoft) && !(f1 & kDynamic)) return false;
  if ((f1 & kSoft) && !(f0 & kDynamic)) return false;
  // A body never meets its own triggers, nor do they meet each other.
  const int owner0 = o0->getUserIndex3(), owner1 = o1->getUserIndex3();
  if (owner0 > 0 && owner0 == owner1) return false;
  return true;
}

}  // namespace engine::physics_detail
