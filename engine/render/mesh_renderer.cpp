/*
 * Gives a renderer a material of its own only once one is asked for.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial) {
  if (other.ownMaterial_) ownMaterial_ = std::make_shared<Material>(*other.ownMaterial_);
}

Material& MeshRenderer::GetMaterial() {
  // Falls back to a Lit material. Later edits to sharedMaterial no longer reach this renderer.
  if (!ownMaterial_)
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                  : std::make_shared<Material>(ShaderKind::Lit);
  return *ownMaterial_;
}

}  // namespace engine
