#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

namespace {

// Bullet's own constraint pass has nothing to do for clusters, anchors, velocity or drift
// iterations here, yet sets up two node-sized scratch arrays for clusters twice a step.
bool SolvesWithoutClusters(const btSoftBody& sb) {
  return sb.m_clusters.size() == 0 && sb.m_anchors.size() == 0 && sb.m_cfg.viterations == 0 &&
         sb.m_cfg.diterations == 0 && sb.m_cfg.piterations > 0;
}

// Bullet's position pass, step for step: links measured from the start-of-step positions, the
// position solvers in sequence, then node speeds from the distance moved, damped.
void SolvePositions(btSoftBody& sb) {
  for (int i = 0; i < sb.m_links.size(); ++i) {
    btSoftBody::Link& l = sb.m_links[i];
    l.m_c3 = l.m_n[1]->m_q - l.m_n[0]->m_q;
    l.m_c2 = 1 / (l.m_c3.length2() * l.m_c0);
  }
  const int iterations = sb.m_cfg.piterations;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    const btScalar ti = btScalar(iteration) / btScalar(iterations);
    for (int k = 0; k < sb.m_cfg.m_psequence.size(); ++k)
      btSoftBody::getSolver(sb.m_cfg.m_psequence[k])(&sb, 1, ti);
  }
  const btScalar vc = sb.m_sst.isdt * (1 - sb.m_cfg.kDP);
  for (int i = 0; i < sb.m_nodes.size(); ++i) {
    btSoftBody::Node& n = sb.m_nodes[i];
    n.m_v = (n.m_x - n.m_q) * vc;
    n.m_f = btVector3(0, 0, 0);
  }
}

}  // namespace

void ClothSolver::solveConstraints(btScalar) {
  for (int i = 0; i < m_softBodySet.size(); ++i) {
    btSoftBody* sb = m_softBodySet[i];
    if (!sb->isActive()) continue;
    if (SolvesWithoutClusters(*sb))
      SolvePositions(*sb);
    else
      sb->solveConstraints();
  }
}

}  // namespace engine::physics_detail
