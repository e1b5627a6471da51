/*
 * Gathers a scene's screen lines and particles into CPU vertex lists, then draws them blended.
 * CollectOverlays appends to the lists without emptying them, and DrawLines and DrawParticles
 * upload what they hold. Lines are split into runs by width, because the width is GL state and
 * cannot vary within a call. Particles are split by blend mode instead, so all systems together
 * need at most two calls.
 */
#include "engine/render/renderer_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_line.h"
#include "engine/render/surface_shader.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Renderer::Impl::CollectOverlays(Scene& scene, uint32_t mask, const Vec3& camRight,
                                     const Vec3& camUp) {
  scene.ForEachActive([&](Component& c) {
    const int layer = c.Object()->Layer();
    // The & 31 keeps the shift within the 32 bits of the mask.
    if (!(mask & (1u << (layer & 31)))) return;
    if (auto* l = dynamic_cast<ScreenLine*>(&c)) {
      segments.clear();
      l->WorldSegments(segments);
      const Vec4 col(l->color.r / 255.0f, l->color.g / 255.0f, l->color.b / 255.0f,
                     l->color.a / 255.0f);
      const float w = std::max(1.0f, l->widthPixels);
      // A run stores its width and first vertex. Widths 1, 1, 3 with 2, 4 and 2 vertices give the
      // runs (1, 0) and (3, 6).
      if (lineRuns.empty() || lineRuns.back().first != w) lineRuns.push_back({w, lineVerts.size()});
      for (const Vec3& p : segments) lineVerts.push_back({p, col});
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
      auto& out = partVerts[ps->settings.additive ? 1 : 0];
      for (const Particle& p : ps->Particles()) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Halved because the corners reach from −1 to 1. At half its life, a particle of size 0.4
        // with end factor 0.2 gets 0.4 × 0.6 × 0.5 = 0.12, so it is 0.24 wide; its fade is then
        // 0.75.
        const float size = p.size * (1 + (ps->settings.endSizeFactor - 1) * life) * 0.5f;
        const float fade = 1 - life * life;
        const Vec4 col(p.color.r, p.color.g, p.color.b, p.color.a * fade);
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& k : corners)
          out.push_back({p.position + (camRight * k.x + camUp * k.y) * size, k, col});
      }
    }
  });
}

void Renderer::Impl::DrawLines(const Mat4& viewProj) {
  if (lineVerts.empty()) return;
  if (!line)
    line = std::make_unique<ShaderProgram>(
        VertexInputs(LineVertexLayout()) + shader_source::kLineVertex, shader_source::kLineFragment,
        "");
  line->Use();
  line->SetMat4("u_viewProj", glm::value_ptr(viewProj));
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lineVerts.size() * sizeof(LineVertex)), lineVerts.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  GLfloat range[2] = {1, 1};
  // GL ES promises no line width but 1, so wider lines are clamped to what the driver offers.
  glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
  for (size_t i = 0; i < lineRuns.size(); ++i) {
    const size_t first = lineRuns[i].second;
    const size_t end = i + 1 < lineRuns.size() ? lineRuns[i + 1].second : lineVerts.size();
    // A line without segments can open a run that holds no vertices.
    if (end <= first) continue;
    glLineWidth(std::clamp(lineRuns[i].first, range[0], range[1]));
    glDrawArrays(GL_LINES, GLint(first), GLsizei(end - first));
    ++stats->drawCalls;
  }
  glLineWidth(1);
  glDisable(GL_BLEND);
}

void Renderer::Impl::DrawParticles(const Mat4& viewProj) {
  if (partVerts[0].empty() && partVerts[1].empty()) return;
  if (!particle)
    particle = std::make_unique<ShaderProgram>(
        VertexInputs(ParticleVertexLayout()) + shader_source::kParticleVertex,
        shader_source::kParticleFragment, "");
  particle->Use();
  particle->SetMat4("u_viewProj", glm::value_ptr(viewProj));
  glBindVertexArray(partVao);
  glBindBuffer(GL_ARRAY_BUFFER, partVbo);
  glEnable(GL_BLEND);
  // Sprites are still depth-tested if the test is on, but write no depth, so they cannot cut holes
  // in one another.
  glDepthMask(GL_FALSE);
  // The corners run counter-clockwise on screen, which the renderer counts as the back.
  glDisable(GL_CULL_FACE);
  for (int k = 0; k < 2; ++k) {
    auto& v = partVerts[k];
    if (v.empty()) continue;
    // Must come after partVao is bound, since the index buffer binding is stored in the vertex
    // array.
    EnsureQuadIndices(v.size() / 4);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(ParticleVertex)), v.data(),
                 GL_STREAM_DRAW);
    // Additive sprites leave the target's alpha as it was.
    if (k == 1)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, GLsizei(v.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    ++stats->drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::Impl::EnsureQuadIndices(size_t quads) {
  if (quads <= partIboQuads) return;
  // The index pattern does not depend on the particles, so the buffer is rebuilt only to grow. At
  // least doubling it keeps that rare: after 100 quads, a request for 101 makes room for 200.
  partIboQuads = std::max(quads, partIboQuads * 2);
  std::vector<uint32_t> idx;
  idx.reserve(partIboQuads * 6);
  for (uint32_t q = 0; q < partIboQuads; ++q)
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
}

}  // namespace engine
