#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/screen_line.h"
#include "engine/render/surface_shader.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
  SetCurrent(this);
  GpuContext::SetAlive(true);
  Impl& r = *impl_;
  r.owner = this;
  r.stats = &stats_;
  // The interface's program is needed by every frame; the lines' and the particles' are compiled
  // when something first draws them (ShaderProgram for both), so the first frame waits on fewer.
  r.ui = std::make_unique<ShaderProgram>(VertexInputs(UiVertexLayout()) + shader_source::kUiVertex,
                                         shader_source::kUiFragment, "");
  r.atlas = std::make_unique<GlyphAtlas>();

  glGenVertexArrays(1, &r.uiVao);
  glGenBuffers(1, &r.uiVbo);
  glBindVertexArray(r.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  BindVertexLayout(UiVertexLayout());

  glGenVertexArrays(1, &r.lineVao);
  glGenBuffers(1, &r.lineVbo);
  glBindVertexArray(r.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.lineVbo);
  BindVertexLayout(LineVertexLayout());

  glGenVertexArrays(1, &r.partVao);
  glGenBuffers(1, &r.partVbo);
  glGenBuffers(1, &r.partIbo);
  glBindVertexArray(r.partVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.partVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.partIbo);
  BindVertexLayout(ParticleVertexLayout());
  glBindVertexArray(0);

  const std::vector<uint8_t> white(2 * 2 * 4, 255);
  glGenTextures(1, &r.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, r.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  // Made and sampled as the pictures are (Texture::GpuHandle: a side of a power of two, its mip
  // levels, the same filters): white under any filter, and the software rasteriser then draws
  // untextured and textured materials with one compiled variant of their program, where a single
  // pixel without levels or other sampling needed a variant of its own.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // A window made without a depth buffer keeps every frame in a target of ours.
  GLint depthBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  r.windowHasDepth = depthBits > 0;
  r.combineStages = ContextCombinesStages();
}

void Renderer::ShareVertexStages(bool share) {
  Impl& r = *impl_;
  r.combineStages = share && ContextCombinesStages();
  for (auto& p : r.surface) p.reset();
  r.surfaceVertex.reset();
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

void Renderer::RenderFrame(Scene& scene, const UiDrawList* ui, int width, int height, int samples,
                           int drawableWidth, int drawableHeight) {
  Impl& r = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  r.WaitForLastFrame();
  // The window's buffer is a frame's worth already: a frame that fills it needs no copy of its
  // own, only the window's depth.
  const bool intoWindow =
      r.windowHasDepth && samples <= 0 && width == drawableWidth && height == drawableHeight;
  if (!r.framed || width != width_ || height != height_ || samples != r.wantedSamples ||
      intoWindow != r.intoWindow) {
    r.wantedSamples = samples;
    if (intoWindow) {
      r.FreeTargets();
      r.samples = 0;
    } else {
      r.MakeTargets(width, height, samples);
    }
    r.intoWindow = intoWindow;
    r.framed = true;
    width_ = width;
    height_ = height;
  }
  r.frameReadable = true;
  r.atlas->NextFrame();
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
  // The platform's overlays go last, so the app's own frame can be kept before them.
  const size_t appItems = ui ? std::min(ui->platformStart, ui->items.size()) : 0;
  if (ui) r.DrawUi(scene, *ui, 0, appItems, width, height);
  appFrameKept_ = keepAppFrame_;
  if (keepAppFrame_)
    r.KeepAppFrame(width, height);
  else
    r.appFrame = {};  // one kept and never read is let go
  keepAppFrame_ = false;
  if (ui) r.DrawUi(scene, *ui, appItems, ui->items.size(), width, height);

  if (r.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.main.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.resolve.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace engine
