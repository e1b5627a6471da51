#pragma once
// A cloth tube on a soft body: rings of nodes joined around, down and on one diagonal (its
// strings), hanging down the object's local -y axis. The top ring is pinned to the object's
// Transform, so the cloth follows its object (and whatever it hangs from) while the rest swings,
// is pushed by
// passing bodies and settles again. The renderer draws Vertices() with Triangles() or Lines().
// The cloth reports no contacts: a game that wants to hear it gives it a collider of its own.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct ClothSlot;
class WorldImpl;
}  // namespace physics_detail

class Cloth : public Component {
 public:
  struct Tube {
    float topRadius = 1;  // the pinned ring, local units
    float bottomRadius = 0.7f;
    float length = 1.2f;  // from the top ring down to the bottom ring
    int rings = 5;        // including the pinned one; at least 2
    int segments = 8;     // nodes per ring; at least 3
  };

  Cloth() = default;
  Cloth(const Cloth& other);  // the settings; never the physics state
  ~Cloth() override;

  const Tube& Shape() const { return tube_; }
  void SetShape(const Tube& tube);
  float Mass() const { return mass_; }  // of all free nodes together
  void SetMass(float mass);
  float Stiffness() const { return stiffness_; }  // 0..1, of every link
  void SetStiffness(float stiffness);
  float Damping() const { return damping_; }  // 0..1, share of node speed lost per step
  void SetDamping(float damping);

  // World positions of the nodes, ring by ring from the top, after the last step. Before the
  // first step they are the rest positions.
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  // Three node indices per triangle, wound outwards.
  const std::vector<uint32_t>& Triangles() const { return triangles_; }
  // Two node indices per link.
  const std::vector<uint32_t>& Lines() const { return lines_; }
  // True for the nodes pinned to the object.
  bool IsPinned(size_t node) const { return node < size_t(tube_.segments); }
  // A cloth that has hung still for a while, its object unmoved, sleeps: it is not simulated and
  // its vertices keep their places, until its object moves or a moving body comes near.
  bool IsAsleep() const { return asleep_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::ClothSlot;
  friend class physics_detail::WorldImpl;
  friend class PhysicsWorld;
  void BuildRestShape();
  Tube tube_;
  float mass_ = 0.05f;
  float stiffness_ = 0.9f;
  float damping_ = 0.08f;
  std::vector<Vec3> localRest_;  // node positions in the object's space at rest
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<uint32_t> lines_;
  physics_detail::ClothSlot* slot_ = nullptr;
  bool asleep_ = false;
};

}  // namespace engine
