#pragma once
// Private to engine/render: the renderer's state, shared by its passes. Each pass lives in a file
// of its own: frame_targets.cpp (the frame buffers, showing and reading the frame),
// scene_pass.cpp (meshes through the main camera), overlay_pass.cpp (screen lines and
// particles), interface_pass.cpp (the interface draw list); renderer.cpp runs them in order.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/vertex_layout.h"

namespace engine {

class MeshRenderer;
class Scene;

struct DrawItem {
  const MeshRenderer* renderer;
  const Material* material;
  const Mesh* mesh;
  Mat4 model;
  float depth;
};

enum UiMode {
  kUiRect = 0,
  kUiRounded = 1,
  kUiCircle = 2,
  kUiRing = 3,
  kUiTexture = 4,
  kUiAtlas = 5
};

// A frame buffer with a colour render buffer of its own and a depth render buffer it may share
// (none: no depth).
struct FrameTarget {
  uint32_t fbo = 0, color = 0;
  void Make(int w, int h, int samples, uint32_t depth);
  void Free();
};

struct Renderer::Impl {
  std::array<std::unique_ptr<ShaderProgram>, 256> surface;  // by ShaderKind
  std::shared_ptr<SharedVertexStage> surfaceVertex;         // the vertex stage of them all
  bool combineStages = false;                               // surfaceVertex is separable
  std::unique_ptr<ShaderProgram> ui, line, particle;
  std::unique_ptr<GlyphAtlas> atlas;
  uint32_t uiVao = 0, uiVbo = 0, lineVao = 0, lineVbo = 0, partVao = 0, partVbo = 0;
  uint32_t partIbo = 0;
  size_t partIboQuads = 0;
  uint32_t whiteTexture = 0;
  // The frame. One that fills the window, single-sampled, is drawn straight into the window's own
  // buffer (intoWindow), which has its depth: no target of ours. Any other is drawn into one
  // single-sampled target of the screen's size, which the window shows fitted and screen capture
  // reads, with depth unless samples are asked for: then the frame is drawn into a multisampled
  // target, which has the depth, and resolved into it.
  FrameTarget main, resolve;
  uint32_t depth = 0;
  int targetWidth = 0, targetHeight = 0;
  bool intoWindow = false;
  bool windowHasDepth = false;
  bool framed = false;  // a frame was drawn
  // False once a swap may have let go of the frame drawn into the window.
  bool frameReadable = false;
  // The frame before the platform's overlays as 8-bit RGB, rows top first, read when asked for.
  std::vector<uint8_t> appFrame;
  int appFrameWidth = 0, appFrameHeight = 0;
  int wantedSamples = -1;
  int samples = 0;
  // The last frame shown, which the next frame waits for: one frame in flight. Without it the
  // software rasteriser queues frame after frame and its queued work outgrows a second frame
  // buffer (a GLsync).
  void* frameInFlight = nullptr;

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

  uint32_t DrawFbo() const { return samples > 0 ? main.fbo : intoWindow ? 0 : resolve.fbo; }

  ShaderProgram& Surface(ShaderKind k);
  static void UploadMesh(const Mesh& mesh);
  void FreeTargets();
  void MakeTargets(int w, int h, int wantSamples);
  // Waits for the last frame shown; MarkFrameEnd, once a frame is shown, marks its end (the fence
  // hands the frame to the rasteriser at once, which showing it would do next anyway).
  void WaitForLastFrame();
  void MarkFrameEnd();
  void Collect(Scene& scene, uint32_t mask, const Vec3& eye, const Vec3& forward);
  void CollectOverlays(Scene& scene, uint32_t mask, const Vec3& camRight, const Vec3& camUp);
  void ApplyMaterial(ShaderProgram& p, const Material& m);
  void SetFrameUniforms(ShaderProgram& p, const Mat4& viewProj, const Vec3& eye);
  void DrawItems(std::vector<DrawItem>& items, const Mat4& viewProj, const Vec3& eye);
  void DrawScene(Scene& scene, uint32_t mask, const Mat4& view, const Mat4& proj, const Vec3& eye,
                 const Vec3& forward, const Vec3& right, const Vec3& up);
  void DrawLines(const Mat4& viewProj);
  void DrawParticles(const Mat4& viewProj);
  void EnsureQuadIndices(size_t quads);
  void PushQuad(const Vec2 corners[4], Vec2 size, const Color& color, int mode, float radius,
                float thickness, const Vec4& uvRect, const Color& outline = {0, 0, 0, 0});
  void FlushUi(int width, int height);
  void AddText(const UiText& t, int width, int height);
  void DrawLayerView(Scene& scene, const UiLayerView& v, int width, int height);
  // Draws items [begin, end) of the list.
  void DrawUi(Scene& scene, const UiDrawList& list, size_t begin, size_t end, int width,
              int height);
  void KeepAppFrame(int width, int height);
};

}  // namespace engine
