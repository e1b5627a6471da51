/*
 * Builds the gem and cloud meshes from arithmetic. The gem is put together from flat triangles
 * that each own their three vertices, so neighbouring faces share no normal and the edges stay
 * sharp. The cloud stamps one sphere several times at seeded sizes and places, then presses the
 * underside flat.
 */
#include "src/looks/shapes.h"

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace looks {
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;
using engine::Vertex;
constexpr float kPi = 3.14159265f;

namespace {
// Callers may pass the corners in either order. Outside is judged from the origin, so this suits a
// convex shape built around it, and the triangle must have some area for the normal to exist.
void AddFlatTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // Faces point away from the centre.
  if (glm::dot(n, a + b + c) < 0) {
    // Swapping two corners reverses the winding, which has to agree with the flipped normal.
    std::swap(b, c);
    n = -n;
  }
  const uint32_t base = uint32_t(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {0.5f, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

std::shared_ptr<Mesh> MakeGem(int facets) {
  auto m = std::make_shared<Mesh>();
  const Vec3 top(0, 0.22f, 0), bottom(0, -0.5f, 0);
  std::vector<Vec3> girdle, table;
  for (int i = 0; i < facets; ++i) {
    // b is half a step past a, so table corners sit between girdle corners: with 8 facets, at 22.5
    // degrees between 0 and 45.
    const float a = float(i) / float(facets) * 2 * kPi, b = a + kPi / float(facets);
    girdle.push_back({std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f});
    table.push_back({std::cos(b) * 0.3f, 0.22f, std::sin(b) * 0.3f});
  }
  for (int i = 0; i < facets; ++i) {
    const int j = (i + 1) % facets;
    AddFlatTriangle(*m, girdle[i], girdle[j], bottom);
    // This triangle and the next zigzag between the two rings and close the crown without a gap.
    AddFlatTriangle(*m, girdle[i], girdle[j], table[i]);
    AddFlatTriangle(*m, table[i], table[j], girdle[j]);
    AddFlatTriangle(*m, table[i], table[j], top);
  }
  return m;
}

std::shared_ptr<Mesh> MakeCloud(uint32_t seed) {
  auto m = std::make_shared<Mesh>();
  std::minstd_rand rng(seed ? seed : 1);
  std::uniform_real_distribution<float> unit(0, 1);
  const auto puff = Mesh::MakeSphere(0.5f, 14, 9);
  // A wide flat base with a few taller puffs on top, so the outline reads as a cumulus.
  const int puffs = 6 + int(rng() % 3);
  for (int i = 0; i < puffs; ++i) {
    const float t = (float(i) + 0.5f) / float(puffs);
    const float x = (t - 0.5f) * 1.6f;
    const float middle = 1 - std::abs(t - 0.5f) * 2;
    const float size = 0.45f + 0.45f * middle + 0.15f * unit(rng);
    const float y = -0.15f + size * 0.35f + 0.1f * unit(rng);
    Mat4 tr = glm::translate(Mat4(1), Vec3(x, y, 0.1f * unit(rng)));
    tr = glm::scale(tr, Vec3(size, size * 0.85f, size * 0.6f));
    m->Add(*puff, tr);
  }
  // Flatten the underside: clouds sit on a level base.
  for (Vertex& v : m->vertices)
    if (v.position.y < -0.2f) {
      // Depth below the base shrinks to a quarter: -0.4 becomes -0.25. Normals are left as they
      // were, so the shading stays round.
      v.position.y = -0.2f + (v.position.y + 0.2f) * 0.25f;
    }
  m->MarkChanged();
  return m;
}

}  // namespace looks
