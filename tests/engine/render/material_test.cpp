#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/render/mesh_renderer.h"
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
  a->GetMaterial().SetColor("_Top", {0, 1, 0});
  a->GetMaterial().SetColor("_Top", {0, 0, 1});  // overwrites, not a second entry
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_Top"), Color(0, 0, 1));
  EXPECT_EQ(a->DrawnMaterial()->Colors().size(), 1u);
  EXPECT_EQ(b->DrawnMaterial()->GetColor("_Top"), Color(1, 0, 0));
  EXPECT_EQ(shared->GetColor("_Top"), Color(1, 0, 0));
  EXPECT_EQ(shared->GetColor("_Missing"), Color(1, 1, 1, 1));

  // A clone takes its own copy of the instance: tinting it leaves the original alone.
  auto* copy = app.GetScene().Clone(*source)->GetComponent<engine::MeshRenderer>();
  copy->GetMaterial().SetColor("_Top", {1, 1, 0});
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_Top"), Color(0, 0, 1));
}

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
      extent = std::max(
          {extent, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << c.name;
    }
    EXPECT_NEAR(extent, c.halfExtent, 1e-4f) << c.name;
    for (uint32_t i : c.mesh->indices) ASSERT_LT(i, c.mesh->vertices.size()) << c.name;
  }
}

}  // namespace
