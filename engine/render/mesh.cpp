/*
 * Builds triangle geometry on the CPU and frees the GPU objects made from it. The builders fill a
 * vertex list and an index list, with triangles wound counter-clockwise seen from outside. The
 * shapes without arguments run a builder once, on first use, and hand every caller the same mesh.
 * Add bakes one mesh into another and raises the version, which tells the renderer to upload
 * again. Round shapes repeat their first column of vertices at the end, so that u can reach 1 at
 * the seam where it also starts at 0.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265f;

// Each face gets four vertices of its own, since faces that meet at a box edge need different
// normals there.
void AddQuadFace(Mesh& m, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal) {
  const uint32_t base = uint32_t(m.vertices.size());
  m.vertices.push_back({origin, normal, {0, 0}});
  m.vertices.push_back({origin + right, normal, {1, 0}});
  m.vertices.push_back({origin + right + up, normal, {1, 1}});
  m.vertices.push_back({origin + up, normal, {0, 1}});
  // Counter-clockwise seen from the normal's side.
  const Vec3 n = glm::cross(right, up);
  // For Quad, right × up is +z but the normal is −z, so the dot product is −1 and the second order
  // is used.
  if (glm::dot(n, normal) >= 0)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace

Mesh::~Mesh() {
  // Ids are deleted only in the context generation that made them: in a newer one the same numbers
  // may name other objects. The shared shapes sit in statics destroyed at program exit, when the
  // context may already be gone.
  if (gpu_.vao && GpuContext::Alive() && gpu_.context == GpuContext::Generation()) {
    glDeleteVertexArrays(1, &gpu_.vao);
    glDeleteBuffers(1, &gpu_.vbo);
    glDeleteBuffers(1, &gpu_.ibo);
  }
}

void Mesh::Add(const Mesh& other, const Mat4& transform) {
  // Taken before anything is appended: with 4 vertices here already, index 0 of the other mesh
  // becomes 4.
  const uint32_t base = uint32_t(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns the
  // direction (1, 1, 0) into (0.5, 1, 0), normalised below. No axis may be scaled to zero, or
  // there is no inverse.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : other.vertices)
    vertices.push_back(
        {Vec3(transform * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
  for (uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Quad() {
  static const auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    AddQuadFace(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
  }();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Box() {
  static const auto mesh = MakeBox({1, 1, 1});
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere() {
  static const auto mesh = MakeSphere(0.5f, 36, 24);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder() {
  static const auto mesh = MakeFrustum(0.5f, 0.5f, 1, 32, true);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone() {
  static const auto mesh = MakeFrustum(0.5f, 0, 1, 32, true);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::MakeBox(Vec3 s) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = s * 0.5f;
  AddQuadFace(*m, {-h.x, -h.y, -h.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1});
  AddQuadFace(*m, {h.x, -h.y, h.z}, {-s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1});
  AddQuadFace(*m, {-h.x, -h.y, h.z}, {0, 0, -s.z}, {0, s.y, 0}, {-1, 0, 0});
  AddQuadFace(*m, {h.x, -h.y, -h.z}, {0, 0, s.z}, {0, s.y, 0}, {1, 0, 0});
  AddQuadFace(*m, {-h.x, h.y, -h.z}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0});
  AddQuadFace(*m, {-h.x, -h.y, h.z}, {s.x, 0, 0}, {0, 0, -s.z}, {0, -1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    const float v = float(r) / float(rings);
    const float theta = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments);
      const float phi = u * 2 * kPi;
      // The minus before the cosine puts row 0 at the bottom pole, so v grows upwards.
      const Vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta),
                   std::sin(theta) * std::sin(phi));
      m->vertices.push_back({n * radius, n, {u, v}});
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // b is the vertex one row above a. Next to a pole, one of the two triangles has no area
      // because its row shrinks to a point.
      const uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + row;
      m->indices.insert(m->indices.end(), {a, b + 1, a + 1, a, b, b + 1});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::MakeTorus(float major, float minor, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= segments; ++i) {
    const float u = float(i) / float(segments), a = u * 2 * kPi;
    const Vec3 centre(std::cos(a) * major, 0, std::sin(a) * major);
    const Vec3 out(std::cos(a), 0, std::sin(a));
    for (int j = 0; j <= sides; ++j) {
      const float v = float(j) / float(sides), b = v * 2 * kPi;
      // Already of unit length, as out and the y axis are perpendicular.
      const Vec3 n = out * std::cos(b) + Vec3(0, std::sin(b), 0);
      m->vertices.push_back({centre + n * minor, n, {u, v}});
    }
  }
  const uint32_t row = uint32_t(sides + 1);
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const uint32_t a = uint32_t(i) * row + uint32_t(j), b = a + row;
      m->indices.insert(m->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::MakeFrustum(float bottomRadius, float topRadius, float height,
                                        int segments, bool capped) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // Tilts the side normals: the built-in cone has slope 0.5, so they lean upwards. The height must
  // not be zero.
  const float slope = (bottomRadius - topRadius) / height;
  for (int i = 0; i <= segments; ++i) {
    const float u = float(i) / float(segments), a = u * 2 * kPi;
    const Vec3 dir(std::cos(a), 0, std::sin(a));
    const Vec3 n = glm::normalize(dir + Vec3(0, slope, 0));
    m->vertices.push_back({dir * bottomRadius + Vec3(0, -h, 0), n, {u, 0}});
    m->vertices.push_back({dir * topRadius + Vec3(0, h, 0), n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = uint32_t(i) * 2;
    m->indices.insert(m->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  if (capped) {
    for (int cap = 0; cap < 2; ++cap) {
      const float y = cap ? h : -h, r = cap ? topRadius : bottomRadius;
      // A cone has no top disc to close.
      if (r <= 0) continue;
      const Vec3 n(0, cap ? 1.0f : -1.0f, 0);
      const uint32_t centre = uint32_t(m->vertices.size());
      m->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
      for (int i = 0; i <= segments; ++i) {
        const float a = float(i) / float(segments) * 2 * kPi;
        m->vertices.push_back({{std::cos(a) * r, y, std::sin(a) * r},
                               n,
                               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
      }
      for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + uint32_t(i);
        // Going from +x to +z is clockwise seen from above, so the top cap swaps its outer
        // vertices.
        if (cap)
          m->indices.insert(m->indices.end(), {centre, a + 1, a});
        else
          m->indices.insert(m->indices.end(), {centre, a, a + 1});
      }
    }
  }
  return m;
}

}  // namespace engine
