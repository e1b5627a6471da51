#include "engine/render/renderer_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl.h"

namespace engine {

namespace {
// Tiles of at most this many pixels a side: room for the hoop with its net and the ball in it on
// a large phone. Multisampled 4×, a tile with its depth and its resolve takes 5.3 MB, where a
// multisampled frame of 1080 × 2400 takes 83 MB.
constexpr int kEdgeTile = 384;
constexpr int kEdgeSamples = 4;
// Room around a surface's box for the blended pixels of its outline.
constexpr int kEdgePad = 2;

bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
}  // namespace

bool Renderer::Impl::ScreenBox(const DrawItem& item, const Mat4& viewProj, int width, int height,
                               PixelBox& box) {
  const Mesh::Gpu& g = item.mesh->GpuState();
  const Mat4 m = viewProj * item.model;
  float lowX = 1e30f, lowY = 1e30f, highX = -1e30f, highY = -1e30f;
  for (int k = 0; k < 8; ++k) {
    const Vec3 corner((k & 1) ? g.high.x : g.low.x, (k & 2) ? g.high.y : g.low.y,
                      (k & 4) ? g.high.z : g.low.z);
    const Vec4 c = m * Vec4(corner, 1);
    if (c.w <= 1e-4f) return false;
    lowX = std::min(lowX, c.x / c.w);
    highX = std::max(highX, c.x / c.w);
    lowY = std::min(lowY, c.y / c.w);
    highY = std::max(highY, c.y / c.w);
  }
  auto pixel = [](float ndc, int size, bool up) {
    const float p = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * float(size);
    return up ? int(std::ceil(p)) : int(std::floor(p));
  };
  box = {pixel(lowX, width, false), pixel(lowY, height, false), pixel(highX, width, true),
         pixel(highY, height, true)};
  return true;
}

void Renderer::Impl::FreeEdgeTiles() {
  edgeTile.Free();
  edgeResolve.Free();
  if (edgeDepth) glDeleteRenderbuffers(1, &edgeDepth);
  edgeDepth = 0;
  edgeSamples = 0;
}

void Renderer::Impl::SmoothEdges(const Mat4& viewProj, const Vec3& eye, int width, int height,
                                 uint32_t frameFbo) {
  if (samples > 0) return;  // the whole frame is multisampled already
  edgeBoxes.clear();
  for (const auto* items : {&opaque, &transparent})
    for (const DrawItem& it : *items) {
      PixelBox b;
      if (!it.material->smoothEdges || !ScreenBox(it, viewProj, width, height, b)) continue;
      b = {std::max(0, b.x0 - kEdgePad), std::max(0, b.y0 - kEdgePad),
           std::min(width, b.x1 + kEdgePad), std::min(height, b.y1 + kEdgePad)};
      if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
      // Boxes that overlap become one, so no pixel is drawn twice.
      for (size_t i = 0; i < edgeBoxes.size();) {
        if (!Overlap(edgeBoxes[i], b)) {
          ++i;
          continue;
        }
        b = {std::min(b.x0, edgeBoxes[i].x0), std::min(b.y0, edgeBoxes[i].y0),
             std::max(b.x1, edgeBoxes[i].x1), std::max(b.y1, edgeBoxes[i].y1)};
        edgeBoxes.erase(edgeBoxes.begin() + std::ptrdiff_t(i));
        i = 0;
      }
      edgeBoxes.push_back(b);
    }
  if (edgeBoxes.empty()) return;
  if (!edgeTile.fbo) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    edgeSamples = std::min(kEdgeSamples, int(maxSamples));
    if (edgeSamples < 2) return;
    glGenRenderbuffers(1, &edgeDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, edgeDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, edgeSamples, GL_DEPTH_COMPONENT24, kEdgeTile,
                                     kEdgeTile);
    edgeTile.Make(kEdgeTile, kEdgeTile, edgeSamples, edgeDepth);
    edgeResolve.Make(kEdgeTile, kEdgeTile, 0, 0);
  }
  // A box larger than a tile is drawn a tile at a time.
  for (const PixelBox& b : edgeBoxes)
    for (int y = b.y0; y < b.y1; y += kEdgeTile)
      for (int x = b.x0; x < b.x1; x += kEdgeTile)
        DrawEdgeTile({x, y, std::min(b.x1, x + kEdgeTile), std::min(b.y1, y + kEdgeTile)},
                     viewProj, eye, width, height, frameFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
  glViewport(0, 0, width, height);
}

void Renderer::Impl::DrawEdgeTile(const PixelBox& box, const Mat4& viewProj, const Vec3& eye,
                                  int width, int height, uint32_t frameFbo) {
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  // The frame's projection narrowed to the box: the box's edges become the tile's.
  Mat4 crop(1);
  crop[0][0] = float(width) / float(w);
  crop[1][1] = float(height) / float(h);
  crop[3][0] = float(width - box.x0 - box.x1) / float(w);
  crop[3][1] = float(height - box.y0 - box.y1) / float(h);
  const Mat4 tileViewProj = crop * viewProj;
  // Only what reaches into the box, in the frame's order; what cannot be placed goes in.
  edgeOpaque.clear();
  edgeTransparent.clear();
  for (auto [from, to] : {std::pair{&opaque, &edgeOpaque}, {&transparent, &edgeTransparent}})
    for (const DrawItem& it : *from) {
      PixelBox b;
      if (!ScreenBox(it, viewProj, width, height, b) || Overlap(b, box)) to->push_back(it);
    }
  glBindFramebuffer(GL_FRAMEBUFFER, edgeTile.fbo);
  glViewport(0, 0, w, h);
  glClearColor(frameClear.r, frameClear.g, frameClear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  DrawItems(edgeOpaque, tileViewProj, eye);
  DrawLines(tileViewProj);
  DrawItems(edgeTransparent, tileViewProj, eye);
  DrawParticles(tileViewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, edgeTile.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, edgeResolve.fbo);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, edgeResolve.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
  glBlitFramebuffer(0, 0, w, h, box.x0, box.y0, box.x1, box.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine
