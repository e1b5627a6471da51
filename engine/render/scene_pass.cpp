/*
 * Draws a scene's meshes through one camera, in an order that blending and depth testing depend
 * on. DrawScene has Collect turn the active mesh renderers that pass the layer mask into two
 * lists, opaque and transparent, and sorts each by its own rule. It then draws opaque meshes,
 * lines, transparent meshes and particles. DrawItems walks a list and changes program, material or
 * mesh only where the next item differs, building programs and uploading meshes when first needed.
 * The lists are members refilled by each call, and stats and owner must be set beforehand.
 */
#include "engine/render/renderer_impl.h"

#include <algorithm>
#include <bitset>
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

// Built on first request and cached by kind, so a kind that is not drawn costs no compile. The
// shared vertex source gets the mesh layout's input declarations put in front.
ShaderProgram& Renderer::Impl::Surface(ShaderKind k) {
  auto& p = surface[size_t(k)];
  if (p) return *p;
  if (!surfaceVertex)
    surfaceVertex = std::make_shared<SharedVertexStage>(
        VertexInputs(MeshVertexLayout()) + shader_source::kSurfaceVertex, combineStages);
  // Built-in kinds have their own branch in the fragment main, so no surface source goes between
  // head and main.
  if (int(k) < kBuiltInShaderKinds) {
    p = std::make_unique<ShaderProgram>(surfaceVertex, shader_source::SurfaceFragment(""),
                                        shader_source::SurfaceDefine(k));
  } else if (const SurfaceShader* registered = FindSurfaceShader(k)) {
    p = std::make_unique<ShaderProgram>(surfaceVertex,
                                        shader_source::SurfaceFragment(registered->source),
                                        shader_source::SurfaceDefine(k));
  } else {
    // The Lit program goes into this kind's own slot, so later requests return early and the error
    // is not logged for each draw.
    Log::Error("RENDER: NO SURFACE SHADER OF KIND " + std::to_string(int(k)) +
               " IS REGISTERED; DRAWING IT LIT");
    p = std::make_unique<ShaderProgram>(surfaceVertex, shader_source::SurfaceFragment(""),
                                        shader_source::SurfaceDefine(ShaderKind::Lit));
  }
  return *p;
}

void Renderer::Impl::UploadMesh(const Mesh& mesh) {
  Mesh::Gpu& g = mesh.GpuState();
  // Handles from an earlier context mean nothing in this one, so they are forgotten without being
  // deleted, and new objects are made below.
  if (g.context != GpuContext::Generation()) g = Mesh::Gpu{};
  // An unchanged mesh returns before its vertex array is bound, so DrawItems binds it after this
  // call.
  if (g.version == mesh.Version()) return;
  if (!g.vao) {
    g.context = GpuContext::Generation();
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // Bound first because the vertex array records the index buffer binding, and its attributes
  // record the array buffer bound when they are set.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  BindVertexLayout(MeshVertexLayout());
  g.version = mesh.Version();
}

void Renderer::Impl::Collect(Scene& scene, uint32_t mask, const Vec3& eye, const Vec3& forward) {
  opaque.clear();
  transparent.clear();
  segments.clear();
  lineVerts.clear();
  lineRuns.clear();
  partVerts[0].clear();
  partVerts[1].clear();
  scene.ForEachActive([&](Component& c) {
    const int layer = c.Object()->Layer();
    // Masking with 31 keeps the shift in range: layer 33 tests bit 1.
    if (!(mask & (1u << (layer & 31)))) return;
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
      const Material* m = r->DrawnMaterial();
      if (!m || !r->mesh || r->mesh->indices.empty()) return;
      DrawItem item{r, m, r->mesh.get(), r->GetTransform().LocalToWorld(), 0};
      // Distance of the object's origin, not its mesh's centre, along the view direction: eye at
      // zero, forward (0, 0, 1) and origin (3, 0, 5) give 5.
      item.depth = glm::dot(Vec3(item.model[3]) - eye, forward);
      (m->transparent || m->additive ? transparent : opaque).push_back(item);
    }
  });
}

void Renderer::Impl::ApplyMaterial(ShaderProgram& p, const Material& m) {
  auto set4 = [&](const std::string& name, const Color& c) { p.Set(name, c.r, c.g, c.b, c.a); };
  // Defaults first, so a property a material never set has a sensible value.
  set4("_Color", m.GetColor("_Color"));
  if (const SurfaceShader* registered = FindSurfaceShader(m.Shader()))
    for (const auto& [name, c] : registered->defaultColors)
      if (!m.HasColor(name)) set4(name, c);
  // The material's own colours come after the defaults because the last value set for a name wins.
  for (const auto& [name, c] : m.Colors()) set4(name, c);
  p.Set("_Glossiness", m.GetFloat("_Glossiness", 0.3f));
  p.Set("_Emission", m.GetFloat("_Emission", 0));
  for (const auto& [name, v] : m.Floats()) p.Set(name, v);
  glActiveTexture(GL_TEXTURE0);
  // Binding a texture even when the material has none replaces the previous material's;
  // u_hasTexture then makes Albedo skip sampling.
  glBindTexture(GL_TEXTURE_2D, m.mainTexture ? m.mainTexture->GpuHandle() : whiteTexture);
  p.Set("u_hasTexture", m.mainTexture ? 1.0f : 0.0f);
  p.Set("u_textureScale", m.textureScale.x, m.textureScale.y);
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  if (m.additive) {
    glEnable(GL_BLEND);
    // Adds colour times alpha and leaves the target's alpha as it was. Tested before transparent,
    // so a material with both flags adds.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
  } else if (m.transparent) {
    glEnable(GL_BLEND);
    // Alpha builds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(m.writesDepth ? GL_TRUE : GL_FALSE);
  }
}

void Renderer::Impl::SetFrameUniforms(ShaderProgram& p, const Mat4& viewProj, const Vec3& eye) {
  p.SetMat4("u_viewProj", glm::value_ptr(viewProj));
  const Vec3 sun = glm::normalize(owner->sunDirection);
  p.Set("u_sunDirection", sun.x, sun.y, sun.z);
  p.Set("u_sunColor", owner->sunColor.r, owner->sunColor.g, owner->sunColor.b);
  p.Set("u_skyAmbient", owner->skyAmbient.r, owner->skyAmbient.g, owner->skyAmbient.b);
  p.Set("u_groundAmbient", owner->groundAmbient.r, owner->groundAmbient.g, owner->groundAmbient.b);
  p.Set("u_cameraPosition", eye.x, eye.y, eye.z);
  // Texture unit 0, where ApplyMaterial binds the main texture.
  p.Set("_MainTex", 0);
}

void Renderer::Impl::DrawItems(std::vector<DrawItem>& items, const Mat4& viewProj,
                               const Vec3& eye) {
  ShaderProgram* program = nullptr;
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;
  // By shader kind, which registered surfaces extend up to the byte's range.
  std::bitset<256> programFresh;
  for (const DrawItem& it : items) {
    ShaderProgram& p = Surface(it.material->Shader());
    if (&p != program) {
      program = &p;
      p.Use();
      // Uniforms stay with their program, so when depth order gives Lit, Unlit, Lit, the second
      // Lit run needs no resend.
      if (!programFresh[size_t(it.material->Shader())]) {
        SetFrameUniforms(p, viewProj, eye);
        programFresh[size_t(it.material->Shader())] = true;
      }
      // Material uniforms belong to the program too, so the same material must be applied again
      // after a switch.
      material = nullptr;
    }
    if (it.material != material) {
      material = it.material;
      ApplyMaterial(p, *material);
    }
    if (it.mesh != mesh) {
      mesh = it.mesh;
      UploadMesh(*mesh);
      glBindVertexArray(mesh->GpuState().vao);
    }
    p.SetMat4("u_model", glm::value_ptr(it.model));
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling by (2, 1, 1)
    // scales normals by (0.5, 1, 1).
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
    p.SetMat3("u_normalMatrix", glm::value_ptr(nm));
    glDrawElements(GL_TRIANGLES, GLsizei(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats->drawCalls;
    stats->triangles += int(mesh->indices.size() / 3);
  }
}

void Renderer::Impl::DrawScene(Scene& scene, uint32_t mask, const Mat4& view, const Mat4& proj,
                               const Vec3& eye, const Vec3& forward, const Vec3& right,
                               const Vec3& up) {
  const Mat4 viewProj = proj * view;
  Collect(scene, mask, eye, forward);
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    if (a.material->Shader() != b.material->Shader())
      return a.material->Shader() < b.material->Shader();
    // Grouped by material and mesh to save state changes; ties go by creation, never by
    // address, so the same scene draws in the same order in every run.
    if (a.material != b.material) return a.material->Serial() < b.material->Serial();
    if (a.mesh != b.mesh) return a.mesh->Serial() < b.mesh->Serial();
    return a.renderer->CreationId() < b.renderer->CreationId();
  });
  std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    // Farthest first, so nearer surfaces blend over those behind them.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.renderer->CreationId() < b.renderer->CreationId();
  });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // meshes wind counter-clockwise; the view's mirror flips it
  glCullFace(GL_BACK);
  DrawItems(opaque, viewProj, eye);
  // Must follow Collect, which empties the line and particle lists.
  CollectOverlays(scene, mask, right, up);
  DrawLines(viewProj);
  DrawItems(transparent, viewProj, eye);
  DrawParticles(viewProj);
  // glClear obeys the depth mask, so leaving it off after blended draws would keep a later depth
  // clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine
