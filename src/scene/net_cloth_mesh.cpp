/*
 * Turns the cloth's nodes into a triangle mesh shared with the renderer on the same object.
 * OnCreate makes the mesh and fills it once; after that LateUpdate marks it stale and rewrites it
 * in place while a GL context is alive, otherwise GetMesh does so on demand. The indices are
 * rebuilt only when the ring or segment count changes.
 */
#include "src/scene/net_cloth_mesh.h"

#include "engine/base/assert.h"
#include "engine/physics/cloth.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

using engine::Vec3;

void NetClothMesh::OnCreate() {
  mesh_ = std::make_shared<engine::Mesh>();
  auto* renderer = Object()->GetComponent<engine::MeshRenderer>();
  ENGINE_ASSERT(renderer != nullptr, "A net cloth mesh needs a MeshRenderer on its object.");
  renderer->mesh = mesh_;
  RefreshFromCloth();
}

void NetClothMesh::LateUpdate() {
  stale_ = true;
  if (engine::GpuContext::Alive()) RefreshFromCloth();
}

const std::shared_ptr<engine::Mesh>& NetClothMesh::GetMesh() {
  if (stale_) RefreshFromCloth();
  return mesh_;
}

void NetClothMesh::RefreshFromCloth() {
  stale_ = false;
  if (const auto* cloth = Object()->GetComponent<engine::Cloth>()) Refresh(*cloth);
}

void NetClothMesh::Refresh(const engine::Cloth& cloth) {
  const int rings = cloth.Shape().rings, segs = cloth.Shape().segments;
  const std::vector<Vec3>& nodes = cloth.Vertices();
  if (nodes.size() != size_t(rings) * size_t(segs)) return;  // not yet built
  // One extra column repeats the first with u = 1, so the pattern closes without a seam.
  const int cols = segs + 1;
  if (rings != rings_ || segs != segments_) {
    rings_ = rings;
    segments_ = segs;
    mesh_->vertices.assign(size_t(rings) * size_t(cols), {});
    mesh_->indices.clear();
    // With 16 segments a row holds 17 vertices, so the cell at r = 1, s = 0 has corners 17, 18, 34
    // and 35, split along b-c.
    for (int r = 0; r + 1 < rings; ++r) {
      for (int s = 0; s < segs; ++s) {
        const uint32_t a = uint32_t(r * cols + s), b = a + 1, c = a + uint32_t(cols), d = c + 1;
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c, b, d, c});
      }
    }
  }
  const engine::Mat4 toLocal = GetTransform().WorldToLocal();
  // Wraps s, because the loop below asks for columns -1 to segs + 1. Column segs thus gets the
  // same position and normal as column 0.
  auto node = [&](int r, int s) {
    return Vec3(toLocal * engine::Vec4(nodes[size_t(r * segs + (s + segs) % segs)], 1));
  };
  for (int r = 0; r < rings; ++r) {
    const int up = r > 0 ? r - 1 : r, down = r + 1 < rings ? r + 1 : r;
    for (int s = 0; s < cols; ++s) {
      const Vec3 around = node(r, s + 1) - node(r, s - 1);
      const Vec3 along = node(down, s) - node(up, s);
      Vec3 n = glm::cross(around, along);
      const float len = glm::length(n);
      // Coinciding neighbours give no direction; the zero normal avoids a division by zero.
      n = len > 1e-6f ? n / len : Vec3(0, 0, 0);
      engine::Vertex& v = mesh_->vertices[size_t(r * cols + s)];
      v.position = node(r, s);
      v.normal = n;
      v.uv = {float(s) / float(segs), float(r) / float(rings - 1)};
    }
  }
  mesh_->MarkChanged();
}
