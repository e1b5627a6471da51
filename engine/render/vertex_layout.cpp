/*
 * Describes each vertex format once, as a table of names, float counts and byte offsets, and
 * derives both sides of the vertex input from it. One function points the vertex array's
 * attributes at the buffer, the other writes the matching GLSL declarations. Both take an
 * attribute's index as its location, so the order of the rows ties them together.
 */
#include "engine/render/vertex_layout.h"

#include "engine/render/gl.h"
#include "engine/render/mesh.h"

namespace engine {

// The offsets follow the struct, but the float counts are written by hand and must match each
// member's size.
const VertexLayout& MeshVertexLayout() {
  static const VertexLayout layout{sizeof(Vertex),
                                   {{"a_position", 3, offsetof(Vertex, position)},
                                    {"a_normal", 3, offsetof(Vertex, normal)},
                                    {"a_uv", 2, offsetof(Vertex, uv)}}};
  return layout;
}

const VertexLayout& UiVertexLayout() {
  static const VertexLayout layout{sizeof(UiVertex),
                                   {{"a_position", 2, offsetof(UiVertex, position)},
                                    {"a_local", 2, offsetof(UiVertex, local)},
                                    {"a_half", 2, offsetof(UiVertex, half)},
                                    {"a_uv", 2, offsetof(UiVertex, uv)},
                                    {"a_color", 4, offsetof(UiVertex, color)},
                                    {"a_params", 3, offsetof(UiVertex, params)},
                                    {"a_outline", 4, offsetof(UiVertex, outline)}}};
  return layout;
}

const VertexLayout& LineVertexLayout() {
  static const VertexLayout layout{sizeof(LineVertex),
                                   {{"a_position", 3, offsetof(LineVertex, position)},
                                    {"a_color", 4, offsetof(LineVertex, color)}}};
  return layout;
}

const VertexLayout& ParticleVertexLayout() {
  static const VertexLayout layout{sizeof(ParticleVertex),
                                   {{"a_position", 3, offsetof(ParticleVertex, position)},
                                    {"a_corner", 2, offsetof(ParticleVertex, corner)},
                                    {"a_color", 4, offsetof(ParticleVertex, color)}}};
  return layout;
}

void BindVertexLayout(const VertexLayout& layout) {
  for (size_t i = 0; i < layout.attributes.size(); ++i) {
    const VertexAttribute& a = layout.attributes[i];
    glEnableVertexAttribArray(GLuint(i));
    // The call records the array buffer bound at this moment, so that must be bound first; the
    // pointer argument is then a byte offset into it.
    glVertexAttribPointer(GLuint(i), a.components, GL_FLOAT, GL_FALSE, GLsizei(layout.stride),
                          reinterpret_cast<void*>(a.offset));
  }
}

std::string VertexInputs(const VertexLayout& layout) {
  std::string out;
  for (size_t i = 0; i < layout.attributes.size(); ++i) {
    const VertexAttribute& a = layout.attributes[i];
    // The line layout gives vec3 a_position at location 0, then vec4 a_color at location 1. One
    // component is spelled float, as GLSL has no vec1.
    out += "layout(location = " + std::to_string(i) + ") in " +
           (a.components == 1 ? std::string("float") : "vec" + std::to_string(a.components)) + " " +
           a.name + ";\n";
  }
  return out;
}

}  // namespace engine
