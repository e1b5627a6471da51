#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_line.h"
#include "engine/render/shader_library.h"
#include "engine/render/surface_shader.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct DrawItem {
  const MeshRenderer* renderer;
  const Material* material;
  const Mesh* mesh;
  Mat4 model;
  float depth;
};

struct UiVertex {
  Vec2 position, local, half, uv;
  Vec4 color;
  Vec3 params;  // mode, corner radius, ring thickness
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

enum UiMode {
  kUiRect = 0,
  kUiRounded = 1,
  kUiCircle = 2,
  kUiRing = 3,
  kUiTexture = 4,
  kUiAtlas = 5
};

// A frame buffer with colour and depth render buffers.
struct Target {
  uint32_t fbo = 0, color = 0, depth = 0;
  void Make(int w, int h, int samples) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("RENDER: FRAME BUFFER INCOMPLETE");
  }
  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
  }
};

void SetMat4(ShaderProgram& p, const char* name, const Mat4& m) {
  const int loc = p.Uniform(name);
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

struct Renderer::Impl {
  std::array<std::unique_ptr<ShaderProgram>, 256> surface;  // by ShaderKind
  std::unique_ptr<ShaderProgram> ui, line, particle;
  std::unique_ptr<GlyphAtlas> atlas;
  uint32_t uiVao = 0, uiVbo = 0, lineVao = 0, lineVbo = 0, partVao = 0, partVbo = 0;
  uint32_t partIbo = 0;
  size_t partIboQuads = 0;
  uint32_t whiteTexture = 0;
  // Two of each, used in turn: a frame never draws into the buffers the last frame is still
  // being shown or read from (llvmpipe tears tiles when a blit's source is drawn into next).
  Target mainPair[2], resolvePair[2];
  int current = 0;
  int wantedSamples = -1;
  int samples = 0;
  Target& Main() { return mainPair[current]; }
  Target& Resolve() { return resolvePair[current]; }

  std::vector<DrawItem> opaque, transparent;
  std::vector<UiVertex> uiVerts;
  std::vector<LineVertex> lineVerts;
  // Runs of lineVerts drawn at one width: (width in pixels, first vertex).
  std::vector<std::pair<float, size_t>> lineRuns;
  std::vector<ParticleVertex> partVerts[2];  // alpha, additive
  std::vector<Vec3> segments;
  std::vector<GlyphAtlas::PlacedGlyph> glyphs;
  std::vector<MeshRenderer*> layerRenderers;
  uint32_t uiBoundTexture = 0;
  FrameStats* stats = nullptr;
  Renderer* owner = nullptr;

  ShaderProgram& Surface(ShaderKind k) {
    auto& p = surface[size_t(k)];
    if (p) return *p;
    if (int(k) < kBuiltInShaderKinds) {
      p = std::make_unique<ShaderProgram>(shader_source::kSurfaceVertex,
                                          shader_source::SurfaceFragment(""),
                                          shader_source::SurfaceDefine(k));
    } else if (const SurfaceShader* registered = FindSurfaceShader(k)) {
      p = std::make_unique<ShaderProgram>(shader_source::kSurfaceVertex,
                                          shader_source::SurfaceFragment(registered->source),
                                          shader_source::SurfaceDefine(k));
    } else {
      Log::Error("RENDER: NO SURFACE SHADER OF KIND " + std::to_string(int(k)) +
                 " IS REGISTERED; DRAWING IT LIT");
      p = std::make_unique<ShaderProgram>(shader_source::kSurfaceVertex,
                                          shader_source::SurfaceFragment(""),
                                          shader_source::SurfaceDefine(ShaderKind::Lit));
    }
    return *p;
  }

  static void UploadMesh(const Mesh& mesh) {
    Mesh::Gpu& g = mesh.GpuState();
    if (g.context != GpuContext::Generation()) g = Mesh::Gpu{};
    if (g.version == mesh.Version()) return;
    if (!g.vao) {
      g.context = GpuContext::Generation();
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    g.version = mesh.Version();
  }

  void FreeTargets() {
    for (int i = 0; i < 2; ++i) {
      mainPair[i].Free();
      resolvePair[i].Free();
    }
  }
  void MakeTargets(int w, int h, int wantSamples) {
    FreeTargets();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(wantSamples, 0, int(maxSamples));
    for (int i = 0; i < 2; ++i) {
      resolvePair[i].Make(w, h, 0);
      if (samples > 0) mainPair[i].Make(w, h, samples);
    }
  }
  uint32_t DrawFbo() { return samples > 0 ? Main().fbo : Resolve().fbo; }

  // --- scene -------------------------------------------------------------------------------

  void Collect(Scene& scene, uint32_t mask, const Vec3& eye, const Vec3& forward) {
    opaque.clear();
    transparent.clear();
    segments.clear();
    lineVerts.clear();
    lineRuns.clear();
    partVerts[0].clear();
    partVerts[1].clear();
    scene.ForEachActive([&](Component& c) {
      const int layer = c.Object()->Layer();
      if (!(mask & (1u << (layer & 31)))) return;
      if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        const Material* m = r->DrawnMaterial();
        if (!m || !r->mesh || r->mesh->indices.empty()) return;
        DrawItem item{r, m, r->mesh.get(), r->GetTransform().LocalToWorld(), 0};
        item.depth = glm::dot(Vec3(item.model[3]) - eye, forward);
        (m->transparent || m->additive ? transparent : opaque).push_back(item);
      }
    });
  }

  void CollectOverlays(Scene& scene, uint32_t mask, const Vec3& camRight, const Vec3& camUp) {
    scene.ForEachActive([&](Component& c) {
      const int layer = c.Object()->Layer();
      if (!(mask & (1u << (layer & 31)))) return;
      if (auto* l = dynamic_cast<ScreenLine*>(&c)) {
        segments.clear();
        l->WorldSegments(segments);
        const Vec4 col(l->color.r / 255.0f, l->color.g / 255.0f, l->color.b / 255.0f,
                       l->color.a / 255.0f);
        const float w = std::max(1.0f, l->widthPixels);
        if (lineRuns.empty() || lineRuns.back().first != w)
          lineRuns.push_back({w, lineVerts.size()});
        for (const Vec3& p : segments) lineVerts.push_back({p, col});
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
        auto& out = partVerts[ps->settings.additive ? 1 : 0];
        for (const Particle& p : ps->Particles()) {
          const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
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

  void ApplyMaterial(ShaderProgram& p, const Material& m) {
    auto set4 = [&](const char* name, const Color& c) {
      const int loc = p.Uniform(name);
      if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
    };
    // Defaults first, so a property a material never set has a sensible value.
    set4("_Color", m.GetColor("_Color"));
    if (const SurfaceShader* registered = FindSurfaceShader(m.Shader()))
      for (const auto& [name, c] : registered->defaultColors)
        if (!m.HasColor(name)) set4(name.c_str(), c);
    for (const auto& [name, c] : m.Colors()) set4(name.c_str(), c);
    auto set1 = [&](const char* name, float v) {
      const int loc = p.Uniform(name);
      if (loc >= 0) glUniform1f(loc, v);
    };
    set1("_Glossiness", m.GetFloat("_Glossiness", 0.3f));
    set1("_Emission", m.GetFloat("_Emission", 0));
    for (const auto& [name, v] : m.Floats()) set1(name.c_str(), v);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? m.mainTexture->GpuHandle() : whiteTexture);
    set1("u_hasTexture", m.mainTexture ? 1.0f : 0.0f);
    const int ts = p.Uniform("u_textureScale");
    if (ts >= 0) glUniform2f(ts, m.textureScale.x, m.textureScale.y);
    if (m.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    if (m.additive) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
    } else if (m.transparent) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(m.writesDepth ? GL_TRUE : GL_FALSE);
    }
  }

  void SetFrameUniforms(ShaderProgram& p, const Mat4& viewProj, const Vec3& eye) {
    SetMat4(p, "u_viewProj", viewProj);
    auto set3 = [&](const char* name, float x, float y, float z) {
      const int loc = p.Uniform(name);
      if (loc >= 0) glUniform3f(loc, x, y, z);
    };
    const Vec3 sun = glm::normalize(owner->sunDirection);
    set3("u_sunDirection", sun.x, sun.y, sun.z);
    set3("u_sunColor", owner->sunColor.r, owner->sunColor.g, owner->sunColor.b);
    set3("u_skyAmbient", owner->skyAmbient.r, owner->skyAmbient.g, owner->skyAmbient.b);
    set3("u_groundAmbient", owner->groundAmbient.r, owner->groundAmbient.g, owner->groundAmbient.b);
    set3("u_cameraPosition", eye.x, eye.y, eye.z);
    const int tex = p.Uniform("_MainTex");
    if (tex >= 0) glUniform1i(tex, 0);
  }

  void DrawItems(std::vector<DrawItem>& items, const Mat4& viewProj, const Vec3& eye) {
    ShaderProgram* program = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    bool programFresh[6] = {};
    for (const DrawItem& it : items) {
      ShaderProgram& p = Surface(it.material->Shader());
      if (&p != program) {
        program = &p;
        glUseProgram(p.Id());
        if (!programFresh[int(it.material->Shader())]) {
          SetFrameUniforms(p, viewProj, eye);
          programFresh[int(it.material->Shader())] = true;
        }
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
      SetMat4(p, "u_model", it.model);
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
      const int loc = p.Uniform("u_normalMatrix");
      if (loc >= 0) glUniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(nm));
      glDrawElements(GL_TRIANGLES, GLsizei(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
      ++stats->drawCalls;
      stats->triangles += int(mesh->indices.size() / 3);
    }
  }

  void DrawScene(Scene& scene, uint32_t mask, const Mat4& view, const Mat4& proj, const Vec3& eye,
                 const Vec3& forward, const Vec3& right, const Vec3& up) {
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
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.renderer->CreationId() < b.renderer->CreationId();
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind counter-clockwise; the view's mirror flips it
    glCullFace(GL_BACK);
    DrawItems(opaque, viewProj, eye);
    CollectOverlays(scene, mask, right, up);
    DrawLines(viewProj);
    DrawItems(transparent, viewProj, eye);
    DrawParticles(viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
  }

  void DrawLines(const Mat4& viewProj) {
    if (lineVerts.empty()) return;
    glUseProgram(line->Id());
    SetMat4(*line, "u_viewProj", viewProj);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lineVerts.size() * sizeof(LineVertex)),
                 lineVerts.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    GLfloat range[2] = {1, 1};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    for (size_t i = 0; i < lineRuns.size(); ++i) {
      const size_t first = lineRuns[i].second;
      const size_t end = i + 1 < lineRuns.size() ? lineRuns[i + 1].second : lineVerts.size();
      if (end <= first) continue;
      glLineWidth(std::clamp(lineRuns[i].first, range[0], range[1]));
      glDrawArrays(GL_LINES, GLint(first), GLsizei(end - first));
      ++stats->drawCalls;
    }
    glLineWidth(1);
    glDisable(GL_BLEND);
  }

  void DrawParticles(const Mat4& viewProj) {
    if (partVerts[0].empty() && partVerts[1].empty()) return;
    glUseProgram(particle->Id());
    SetMat4(*particle, "u_viewProj", viewProj);
    glBindVertexArray(partVao);
    glBindBuffer(GL_ARRAY_BUFFER, partVbo);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (int k = 0; k < 2; ++k) {
      auto& v = partVerts[k];
      if (v.empty()) continue;
      EnsureQuadIndices(v.size() / 4);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(ParticleVertex)), v.data(),
                   GL_STREAM_DRAW);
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

  void EnsureQuadIndices(size_t quads) {
    if (quads <= partIboQuads) return;
    partIboQuads = std::max(quads, partIboQuads * 2);
    std::vector<uint32_t> idx;
    idx.reserve(partIboQuads * 6);
    for (uint32_t q = 0; q < partIboQuads; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }

  // --- interface ---------------------------------------------------------------------------

  void PushQuad(const Vec2 corners[4], Vec2 size, const Color& color, int mode, float radius,
                float thickness, const Vec4& uvRect) {
    Vec2 s = size;
    if (s.x <= 0 || s.y <= 0)
      s = {glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0])};
    const Vec2 h = s * 0.5f;
    const Vec2 locals[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // uvRect: (u0, t of the bottom edge, u1, t of the top edge).
    const Vec2 uvs[4] = {
        {uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
    const Vec4 c(color.r, color.g, color.b, color.a);
    const Vec3 params(float(mode), radius, thickness);
    for (int k : {0, 1, 2, 0, 2, 3})
      uiVerts.push_back({corners[k], locals[k], h, uvs[k], c, params});
  }

  void FlushUi(int width, int height) {
    if (uiVerts.empty()) return;
    glUseProgram(ui->Id());
    const int loc = ui->Uniform("u_screen");
    glUniform2f(loc, float(width), float(height));
    glUniform1i(ui->Uniform("u_atlas"), 0);
    glUniform1i(ui->Uniform("u_texture"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas->Texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, uiBoundTexture ? uiBoundTexture : whiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVerts.size() * sizeof(UiVertex)), uiVerts.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(uiVerts.size()));
    ++stats->drawCalls;
    uiVerts.clear();
  }

  void AddText(const UiText& t) {
    glyphs.clear();
    atlas->Layout(t, glyphs);
    if (glyphs.empty()) return;
    Vec2 size = t.size;
    if (size.x <= 0 || size.y <= 0)
      size = {glm::length(t.corners[1] - t.corners[0]), glm::length(t.corners[3] - t.corners[0])};
    const Vec2 o = t.corners[0];
    const Vec2 ux = size.x > 0 ? (t.corners[1] - t.corners[0]) / size.x : Vec2(1, 0);
    const Vec2 uy = size.y > 0 ? (t.corners[3] - t.corners[0]) / size.y : Vec2(0, 1);
    for (const auto& g : glyphs) {
      const Vec2 c[4] = {o + ux * g.min.x + uy * g.min.y, o + ux * g.max.x + uy * g.min.y,
                         o + ux * g.max.x + uy * g.max.y, o + ux * g.min.x + uy * g.max.y};
      // Glyph rows are stored top first: the bottom edge samples the larger t.
      PushQuad(c, g.max - g.min, t.color, kUiAtlas, 0, 0, {g.uv.x, g.uv.w, g.uv.z, g.uv.y});
    }
  }

  void DrawLayerView(Scene& scene, const UiLayerView& v, int width, int height) {
    const int x0 = std::clamp(int(std::floor(v.min.x)), 0, width);
    const int y0 = std::clamp(int(std::floor(v.min.y)), 0, height);
    const int x1 = std::clamp(int(std::ceil(v.max.x)), 0, width);
    const int y1 = std::clamp(int(std::ceil(v.max.y)), 0, height);
    if (x1 <= x0 || y1 <= y0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Objects of the layer live in screen pixels: x, y from the bottom-left, nearer at lower z.
    const Mat4 proj = glm::ortho(0.0f, float(width), 0.0f, float(height), -2000.0f, 2000.0f);
    const Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1));
    const Vec3 eye(width * 0.5f, height * 0.5f, -1000.0f);
    DrawScene(scene, 1u << (v.renderLayer & 31), view, proj, eye, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    glDisable(GL_SCISSOR_TEST);
  }

  void DrawUi(Scene& scene, const UiDrawList& list, int width, int height) {
    atlas->DrawNewIcons();
    uiVerts.clear();
    uiBoundTexture = 0;
    for (const UiDrawItem& item : list.items) {
      if (item.kind == UiDrawItem::Kind::Quad) {
        if (item.index >= list.quads.size()) continue;
        const UiQuad& q = list.quads[item.index];
        switch (q.shape) {
          case UiShape::Rect:
            PushQuad(q.corners, q.size, q.color, kUiRect, 0, 0, {0, 0, 1, 1});
            break;
          case UiShape::RoundedRect:
            PushQuad(q.corners, q.size, q.color, kUiRounded, q.cornerRadius, 0, {0, 0, 1, 1});
            break;
          case UiShape::Circle:
            PushQuad(q.corners, q.size, q.color, kUiCircle, 0, 0, {0, 0, 1, 1});
            break;
          case UiShape::Ring:
            PushQuad(q.corners, q.size, q.color, kUiRing, 0, q.thickness, {0, 0, 1, 1});
            break;
          case UiShape::Texture: {
            Texture* tex = Texture::Find(q.texture);
            if (!tex) break;
            const uint32_t handle = tex->GpuHandle();
            if (handle != uiBoundTexture && !uiVerts.empty()) FlushUi(width, height);
            uiBoundTexture = handle;
            // uv's v grows up the picture; rows are stored top first.
            PushQuad(q.corners, q.size, q.color, kUiTexture, 0, 0,
                     {q.uv.x, 1 - q.uv.y, q.uv.z, 1 - q.uv.w});
            break;
          }
          case UiShape::Icon: {
            const Vec4 uv = atlas->IconUv(q.iconId);
            if (uv.z <= uv.x) break;
            PushQuad(q.corners, q.size, q.color, kUiAtlas, 0, 0, {uv.x, uv.w, uv.z, uv.y});
            break;
          }
        }
      } else if (item.kind == UiDrawItem::Kind::Text) {
        if (item.index < list.texts.size()) AddText(list.texts[item.index]);
      } else if (item.index < list.layerViews.size()) {
        FlushUi(width, height);
        DrawLayerView(scene, list.layerViews[item.index], width, height);
      }
    }
    FlushUi(width, height);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
  SetCurrent(this);
  GpuContext::SetAlive(true);
  Impl& r = *impl_;
  r.owner = this;
  r.stats = &stats_;
  r.ui = std::make_unique<ShaderProgram>(shader_source::kUiVertex, shader_source::kUiFragment, "");
  r.line =
      std::make_unique<ShaderProgram>(shader_source::kLineVertex, shader_source::kLineFragment, "");
  r.particle = std::make_unique<ShaderProgram>(shader_source::kParticleVertex,
                                               shader_source::kParticleFragment, "");
  r.atlas = std::make_unique<GlyphAtlas>();

  glGenVertexArrays(1, &r.uiVao);
  glGenBuffers(1, &r.uiVbo);
  glBindVertexArray(r.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  const GLsizei us = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, local)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, half)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, us,
                        reinterpret_cast<void*>(offsetof(UiVertex, params)));

  glGenVertexArrays(1, &r.lineVao);
  glGenBuffers(1, &r.lineVbo);
  glBindVertexArray(r.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));

  glGenVertexArrays(1, &r.partVao);
  glGenBuffers(1, &r.partVbo);
  glGenBuffers(1, &r.partIbo);
  glBindVertexArray(r.partVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.partVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.partIbo);
  const GLsizei ps = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &r.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, r.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::~Renderer() {
  Impl& r = *impl_;
  r.FreeTargets();
  glDeleteVertexArrays(1, &r.uiVao);
  glDeleteVertexArrays(1, &r.lineVao);
  glDeleteVertexArrays(1, &r.partVao);
  glDeleteBuffers(1, &r.uiVbo);
  glDeleteBuffers(1, &r.lineVbo);
  glDeleteBuffers(1, &r.partVbo);
  glDeleteBuffers(1, &r.partIbo);
  glDeleteTextures(1, &r.whiteTexture);
  impl_.reset();
  if (TryCurrent() == this) SetCurrent(nullptr);
}

void Renderer::RenderFrame(Scene& scene, const UiDrawList* ui, int width, int height, int samples) {
  Impl& r = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  if (width != width_ || height != height_ || !r.Resolve().fbo || samples != r.wantedSamples) {
    r.wantedSamples = samples;
    r.MakeTargets(width, height, samples);
    width_ = width;
    height_ = height;
  } else {
    r.current ^= 1;
  }
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, r.DrawFbo());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  Camera* cam = Camera::Main();
  if (cam) {
    const Color& c = cam->clearColor;
    glClearColor(c.r, c.g, c.b, 1);
  } else {
    glClearColor(0.08f, 0.1f, 0.14f, 1);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cam) {
    const Transform& t = cam->GetTransform();
    // Drawn at the frame's own aspect, which is the screen's.
    Mat4 proj;
    const float aspect = float(width) / float(height);
    if (cam->orthographic) {
      const float h = cam->orthographicSize, w = h * aspect;
      proj = glm::ortho(-w, w, -h, h, cam->nearClip, cam->farClip);
    } else {
      proj = glm::perspective(cam->fieldOfView * kDegToRad, aspect, cam->nearClip, cam->farClip);
    }
    r.DrawScene(scene, cam->cullingMask, cam->ViewMatrix(), proj, t.Position(), t.Forward(),
                t.Right(), t.Up());
  }
  if (ui) r.DrawUi(scene, *ui, width, height);

  if (r.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.Main().fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.Resolve().fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
}

void Renderer::Present(int dw, int dh) {
  Impl& r = *impl_;
  if (!r.Resolve().fbo || dw <= 0 || dh <= 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Fit the frame inside the window, keeping its shape.
  const float scale = std::min(float(dw) / float(width_), float(dh) / float(height_));
  const int w = int(float(width_) * scale), h = int(float(height_) * scale);
  const int x = (dw - w) / 2, y = (dh - h) / 2;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.Resolve().fbo);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Impl& r = *impl_;
  if (!r.Resolve().fbo) return false;
  width = width_;
  height = height_;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.Resolve().fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  rgb.resize(size_t(width) * height * 3);
  // GL's first row is the bottom one.
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &rgba[size_t(height - 1 - y) * width * 4];
    uint8_t* dst = &rgb[size_t(y) * width * 3];
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return true;
}

}  // namespace engine
