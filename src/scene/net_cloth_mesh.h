#pragma once
// Keeps the mesh of its object's MeshRenderer in the shape of its object's Cloth: after every
// frame's physics the cloth's nodes become the mesh's vertices, in the object's space, with a
// (u around, v down) mapping so the net's pattern follows the strings as they swing. Without a GL
// context nothing draws the mesh: it is then brought up to date only when GetMesh asks for it.

#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {
class Cloth;
}

class NetClothMesh : public engine::Component {
 public:
  NetClothMesh() = default;
  // A copy builds its own mesh for its own object.
  NetClothMesh(const NetClothMesh& other) : engine::Component(other) {}

  void OnCreate() override;
  void LateUpdate() override;

  // The mesh in the cloth's present shape.
  const std::shared_ptr<engine::Mesh>& GetMesh();

 private:
  void RefreshFromCloth();
  // Rewrites the vertices from the cloth's nodes; rebuilds the indices when its shape changed.
  void Refresh(const engine::Cloth& cloth);

  std::shared_ptr<engine::Mesh> mesh_;
  int rings_ = 0, segments_ = 0;
  bool stale_ = false;  // the cloth has moved since the mesh was last written
};
