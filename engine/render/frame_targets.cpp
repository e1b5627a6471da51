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

namespace {
uint32_t MakeDepth(int w, int h, int samples) {
  uint32_t depth = 0;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, w, h);
  return depth;
}
}  // namespace

void FrameTarget::Make(int w, int h, int samples, uint32_t depth) {
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("RENDER: FRAME BUFFER INCOMPLETE");
}

void FrameTarget::Free() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteRenderbuffers(1, &color);
  fbo = color = 0;
}

void Renderer::Impl::FreeTargets() {
  WaitForLastFrame();
  main.Free();
  resolve.Free();
  if (depth) glDeleteRenderbuffers(1, &depth);
  depth = 0;
}

void Renderer::Impl::MakeTargets(int w, int h, int wantSamples) {
  FreeTargets();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(wantSamples, 0, int(maxSamples));
  targetWidth = w;
  targetHeight = h;
  // Depth is never blitted or read back: only the target drawn into has one.
  depth = MakeDepth(w, h, samples);
  resolve.Make(w, h, 0, samples > 0 ? 0 : depth);
  if (samples > 0) main.Make(w, h, samples, depth);
}

void Renderer::Impl::WaitForLastFrame() {
  if (!frameInFlight) return;
#ifndef __EMSCRIPTEN__  // the page paces its frames; WebGL may not wait on the GPU
  glClientWaitSync(GLsync(frameInFlight), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
#endif
  glDeleteSync(GLsync(frameInFlight));
  frameInFlight = nullptr;
}

void Renderer::Impl::MarkFrameEnd() {
  if (frameInFlight) glDeleteSync(GLsync(frameInFlight));
  frameInFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Renderer::Present(int dw, int dh) {
  Impl& r = *impl_;
  if (r.intoWindow) {
    r.MarkFrameEnd();  // already where it shows
    return;
  }
  if (!r.resolve.fbo || dw <= 0 || dh <= 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  // Fit the frame inside the window, keeping its shape.
  const float scale = std::min(float(dw) / float(width_), float(dh) / float(height_));
  const int w = int(float(width_) * scale), h = int(float(height_) * scale);
  const int x = (dw - w) / 2, y = (dh - h) / 2;
  // Black bars where the frame leaves room; a frame that fills the window covers every pixel.
  if (w != dw || h != dh) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.resolve.fbo);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.MarkFrameEnd();  // showing it is the frame's last work
}

namespace {
// A frame buffer's colour as 8-bit RGB, rows top first. Read a band of rows at a time: a whole
// frame's RGBA beside its RGB would be another frame's worth of memory for the moment.
void ReadPixels(uint32_t fbo, int width, int height, std::vector<uint8_t>& rgb) {
  constexpr int kBandRows = 64;
  std::vector<uint8_t> band(size_t(width) * size_t(std::min(height, kBandRows)) * 4);
  rgb.resize(size_t(width) * size_t(height) * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int y0 = 0; y0 < height; y0 += kBandRows) {
    const int rows = std::min(kBandRows, height - y0);
    glReadPixels(0, y0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    // GL's first row is the bottom one.
    for (int r = 0; r < rows; ++r) {
      const uint8_t* src = &band[size_t(r) * size_t(width) * 4];
      uint8_t* dst = &rgb[size_t(height - 1 - (y0 + r)) * size_t(width) * 3];
      for (int x = 0; x < width; ++x) {
        dst[x * 3 + 0] = src[x * 4 + 0];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
      }
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
}  // namespace

void Renderer::Impl::KeepAppFrame(int width, int height) {
  // Read at once into memory: a share asks for it now and then, and a frame-sized target kept
  // for it would stay for the rest of the run. A multisampled frame is resolved to be read; the
  // resolve at the frame's end writes over it again.
  uint32_t readable = DrawFbo();
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, main.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    readable = resolve.fbo;
  }
  ReadPixels(readable, width, height, appFrame);
  appFrameWidth = width;
  appFrameHeight = height;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
}

void Renderer::Swapped(bool windowKeepsPixels) {
  Impl& r = *impl_;
  if (r.intoWindow && !windowKeepsPixels) r.frameReadable = false;
}

bool Renderer::FrameReadable() const {
  const Impl& r = *impl_;
  return r.framed && (!r.intoWindow || r.frameReadable);
}

bool Renderer::LastFrameInWindow() const {
  return impl_->framed && impl_->intoWindow;
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Impl& r = *impl_;
  if (!FrameReadable()) return false;
  width = width_;
  height = height_;
  ReadPixels(r.intoWindow ? 0 : r.resolve.fbo, width, height, rgb);
  return true;
}

bool Renderer::ReadAppFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Impl& r = *impl_;
  if (!appFrameKept_ || r.appFrame.empty()) return false;
  width = r.appFrameWidth;
  height = r.appFrameHeight;
  rgb = std::move(r.appFrame);
  r.appFrame = {};
  appFrameKept_ = false;
  return true;
}

}  // namespace engine
