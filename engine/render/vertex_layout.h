#pragma once
// Private to engine/render: the vertex formats the renderer draws, with one table per format. The
// vertex arrays are set up from the table and the shaders' inputs are written from it, so the
// two cannot disagree about a location, a size or an offset.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct UiVertex {
  Vec2 position, local, half, uv;
  Vec4 color;
  Vec3 params;   // mode, corner radius (atlas: shadow drop in pixels), ring thickness
  Vec4 outline;  // atlas: colour of the soft edge and shadow (the atlas's second channel)
};

struct LineVertex {
  Vec3 position;
  Vec4 color;
};

struct ParticleVertex {
  Vec3 position;
  Vec2 corner;
  Vec4 color;
};

struct VertexAttribute {
  const char* name;  // the shader's input; its location is its place in the table
  int components;    // floats
  size_t offset;
};
struct VertexLayout {
  size_t stride;
  std::vector<VertexAttribute> attributes;
};

const VertexLayout& MeshVertexLayout();  // engine::Vertex (mesh.h)
const VertexLayout& UiVertexLayout();
const VertexLayout& LineVertexLayout();
const VertexLayout& ParticleVertexLayout();

// Enables and points every attribute of the layout at the bound array buffer, for the bound
// vertex array.
void BindVertexLayout(const VertexLayout& layout);
// The vertex shader's input declarations for the layout.
std::string VertexInputs(const VertexLayout& layout);

}  // namespace engine
