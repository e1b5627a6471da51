#pragma once
// Draws a mesh with a material at its object's transform, when the object's render layer is in
// the camera's culling mask.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
  // A copy gets its own copy of an own material instance, so tinting a clone leaves the
  // template alone.
  MeshRenderer(const MeshRenderer& other);

  std::shared_ptr<Mesh> mesh;
  // Shared between every renderer that was given it; editing it changes them all.
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own instance of its material, made from the shared one on first use; what a
  // component writes to tint one object.
  Material& GetMaterial();
  // The material drawn: the own instance if there is one, else the shared one (may be none).
  const Material* DrawnMaterial() const {
    return ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get();
  }

 private:
  std::shared_ptr<Material> ownMaterial_;
};

}  // namespace engine
