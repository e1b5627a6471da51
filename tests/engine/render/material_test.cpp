/*
 * Checks the data behind drawing, not drawn pixels: how materials are shared between renderers,
 * what the built-in meshes contain, and how a texture is halved. The material test needs an app
 * and a scene because instances belong to renderers; the mesh and texture tests work on plain
 * values and run as tables of cases, with the case's name in each failure.
 */
#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"

namespace {
using engine::Color;

TEST(MaterialTest, NamedPropertiesAndOwnInstancesKeepTheSharedMaterialApart) {
  engine::App app;
  auto shared = std::make_shared<engine::Material>(engine::ShaderKind::Gradient);
  shared->SetColor("_Top", {1, 0, 0});
  engine::MeshRenderer *a = nullptr, *b = nullptr;
  engine::GameObject* source = nullptr;
  app.LoadScene([&](engine::Scene& s) {
    source = s.CreateObject("a");
    a = source->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), shared);
    b = s.CreateObject("b")->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), shared);
  });
  // Asking a renderer for its material gives it an instance of its own, so the write does not
  // reach b or the shared material, both checked below. DrawnMaterial reads what is drawn.
  a->GetMaterial().SetColor("_Top", {0, 1, 0});
  a->GetMaterial().SetColor("_Top", {0, 0, 1});  // overwrites, not a second entry
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_Top"), Color(0, 0, 1));
  EXPECT_EQ(a->DrawnMaterial()->Colors().size(), 1u);
  EXPECT_EQ(b->DrawnMaterial()->GetColor("_Top"), Color(1, 0, 0));
  EXPECT_EQ(shared->GetColor("_Top"), Color(1, 0, 0));
  // A property that was never set reads as opaque white.
  EXPECT_EQ(shared->GetColor("_Missing"), Color(1, 1, 1, 1));

  // A clone takes its own copy of the instance: tinting it leaves the original alone.
  auto* copy = app.GetScene().Clone(*source)->GetComponent<engine::MeshRenderer>();
  // Had the clone kept a pointer to the source's instance, this write would turn a yellow.
  copy->GetMaterial().SetColor("_Top", {1, 1, 0});
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_Top"), Color(0, 0, 1));
}

// Checks that indices form whole triangles and stay within the vertices, that normals have unit
// length, and that the farthest coordinate on any axis is 0.5.
TEST(MeshTest, BuiltInShapesAreClosedAndSized) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    float halfExtent;
  };
  const Case cases[] = {{"box", engine::Mesh::Box(), 0.5f},
                        {"sphere", engine::Mesh::Sphere(), 0.5f},
                        {"cylinder", engine::Mesh::Cylinder(), 0.5f},
                        {"cone", engine::Mesh::Cone(), 0.5f},
                        {"quad", engine::Mesh::Quad(), 0.5f}};
  for (const Case& c : cases) {
    ASSERT_FALSE(c.mesh->indices.empty()) << c.name;
    EXPECT_EQ(c.mesh->indices.size() % 3, 0u) << c.name;
    float extent = 0;
    for (const auto& v : c.mesh->vertices) {
      // Takes the largest coordinate over the three axes, so the quad, flat on one of them, still
      // measures 0.5.
      extent = std::max(
          {extent, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << c.name;
    }
    EXPECT_NEAR(extent, c.halfExtent, 1e-4f) << c.name;
    for (uint32_t i : c.mesh->indices) ASSERT_LT(i, c.mesh->vertices.size()) << c.name;
  }
}

// Mip levels are made on the CPU: each halves both sides (never below 1) and averages 2 × 2
// blocks, rounding to nearest.
TEST(TextureTest, EachMipLevelHalvesAndAverages) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<uint8_t> rgba;
    int halfWidth, halfHeight;
    std::vector<uint8_t> half;
  };
  // In the first case red is (0 + 255 + 10 + 11) / 4 = 69. In the column, red is (100 + 200) / 2 =
  // 150, and the blue of the third row must not leak in. In the last, the pairs 0, 2 and 8, 8 give
  // 1 and 8.
  const Case cases[] = {
      {"2 x 2 to one average",
       2,
       2,
       {0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40, 11, 21, 31, 41},
       1,
       1,
       {69, 74, 79, 84}},
      {"a column of 3: the odd row is left out",
       1,
       3,
       {100, 0, 0, 255, 200, 0, 0, 255, 0, 0, 255, 255},
       1,
       1,
       {150, 0, 0, 255}},
      {"4 x 1: only the width halves",
       4,
       1,
       {0, 0, 0, 255, 2, 0, 0, 255, 8, 0, 0, 255, 8, 0, 0, 255},
       2,
       1,
       {1, 0, 0, 255, 8, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::vector<uint8_t> half;
    engine::HalveTexture(c.width, c.height, c.rgba, w, h, half);
    EXPECT_EQ(w, c.halfWidth) << c.name;
    EXPECT_EQ(h, c.halfHeight) << c.name;
    EXPECT_EQ(half, c.half) << c.name;
  }
}

}  // namespace
