/*
 * Bakes a list of dots into one mesh, a scaled copy of the quad for each, and builds the blended
 * material whose picture makes those quads look round.
 */
#include "src/looks/dot_trail.h"

#include "src/looks/pictures.h"

namespace looks {

std::shared_ptr<engine::Mesh> DotTrail(const std::vector<Dot>& dots) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const Dot& d : dots) {
    // The scale is the diameter: a radius of 0.1 scales the quad by 0.2. Scaling happens before
    // the move, so the centre stays as given.
    const engine::Mat4 place = glm::scale(glm::translate(engine::Mat4(1), d.centre),
                                          engine::Vec3(2 * d.radius, 2 * d.radius, 1));
    mesh->Add(*engine::Mesh::Quad(), place);
  }
  return mesh;
}

std::shared_ptr<engine::Material> DotTrailMaterial() {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
  m->SetColor("_Color", {1, 1, 1, 0.95f});
  m->mainTexture = RimmedDot(64);
  m->transparent = true;
  return m;
}

}  // namespace looks
