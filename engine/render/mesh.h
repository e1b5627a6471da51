#pragma once
// Triangle meshes on the CPU side, and the engine's built-in shapes. The renderer uploads a mesh
// to the GPU the first time it is drawn and again after MarkChanged().

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  // Counts up with every mesh made: the renderer's tie-break, the same in every run.
  uint64_t Serial() const { return serial_; }
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vertex> vertices;
  // Triangles, counter-clockwise seen from outside (the usual right-handed rule); the camera's
  // view mirrors z, so the renderer takes clockwise on screen as the front.
  std::vector<uint32_t> indices;

  void MarkChanged() { ++version_; }
  void Add(const Mesh& other, const Mat4& transform);

  // Built-in shapes, centred on the origin, made once and shared.
  static std::shared_ptr<Mesh> Quad();      // 1 × 1 in x, y, facing −z (towards the camera)
  static std::shared_ptr<Mesh> Box();       // 1 × 1 × 1
  static std::shared_ptr<Mesh> Sphere();    // radius 0.5
  static std::shared_ptr<Mesh> Cylinder();  // radius 0.5, height 1 along y
  static std::shared_ptr<Mesh> Cone();      // base radius 0.5 at y = −0.5, tip at y = 0.5

  // Shapes with their own proportions.
  static std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings);
  static std::shared_ptr<Mesh> MakeBox(Vec3 size);
  // A ring about the y axis: major radius to the tube's centre, minor radius of the tube.
  static std::shared_ptr<Mesh> MakeTorus(float major, float minor, int segments, int sides);
  // Open or capped frustum along y, from bottom radius at −h/2 to top radius at +h/2.
  static std::shared_ptr<Mesh> MakeFrustum(float bottomRadius, float topRadius, float height,
                                           int segments, bool capped);

  // GPU state, kept by the renderer.
  struct Gpu {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint64_t version = ~0ull;
    unsigned context = 0;  // GpuContext::Generation() the ids belong to
  };
  Gpu& GpuState() const { return gpu_; }
  uint64_t Version() const { return version_; }

 private:
  static uint64_t NextSerial() {
    static uint64_t made = 0;
    return ++made;
  }
  uint64_t serial_ = NextSerial();
  uint64_t version_ = 0;
  mutable Gpu gpu_;
};

}  // namespace engine
