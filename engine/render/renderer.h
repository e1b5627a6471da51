#pragma once
// Draws a frame: the 3D scene through the main camera, the screen lines and particles, then the
// interface draw list with its text, icons and 3D layer views. A frame that fills the window is
// drawn straight into the window's buffer; any other (another size, multisampled) into a frame
// buffer of the screen's size, which the window then shows fitted and which screen capture reads.
// Needs a current GL ES 3 context for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Scene;
class Camera;

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer : public Service<Renderer> {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame of width × height pixels; ui may be none. A single-sampled frame of the
  // window's drawable size goes straight into the window's buffer when it has a depth buffer; the
  // default size (none) keeps every frame in the renderer's own target.
  void RenderFrame(Scene& scene, const UiDrawList* ui, int width, int height, int samples = 0,
                   int drawableWidth = 0, int drawableHeight = 0);
  // Shows the last frame in the window's frame buffer, scaled to fit, centred (nothing to copy
  // when it was drawn there).
  void Present(int drawableWidth, int drawableHeight);
  // The window swapped its buffers. A window whose swap keeps the buffer's pixels (a pbuffer's
  // does nothing) can still be read; any other may have let go of a frame drawn into it.
  void Swapped(bool windowKeepsPixels);
  // The last frame as 8-bit RGB, rows top first; false before the first frame, and for a frame
  // drawn into a window whose swap may have let go of it (FrameReadable).
  bool ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height);
  bool FrameReadable() const;
  // Whether the last frame went straight into the window's buffer.
  bool LastFrameInWindow() const;
  // Asks the next frame drawn to keep itself as it stands before the platform's overlays
  // (UiDrawList::platformStart) are drawn over it: the app's own frame, what a phone's engine
  // captures. ReadAppFrame hands it over once; false unless the last frame drawn was asked to keep
  // it and it was not handed over yet.
  void KeepAppFrame() { keepAppFrame_ = true; }
  bool ReadAppFrame(std::vector<uint8_t>& rgb, int& width, int& height);

  // Whether the scene's surfaces draw over one shared vertex stage where the context allows it
  // (the default; see SharedVertexStage). Off, each links its own, as in a browser; the surface
  // programs are compiled again when next drawn.
  void ShareVertexStages(bool share);

  const FrameStats& Stats() const { return stats_; }
  int FrameWidth() const { return width_; }
  int FrameHeight() const { return height_; }

  // The one light: a sun (direction towards it) and a two-tone sky fill.
  Vec3 sunDirection{-0.35f, 0.75f, -0.55f};
  Color sunColor{0.82f, 0.8f, 0.74f, 1};
  Color skyAmbient{0.5f, 0.55f, 0.65f, 1};
  Color groundAmbient{0.32f, 0.28f, 0.26f, 1};

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
  int width_ = 0, height_ = 0;
  bool keepAppFrame_ = false;
  bool appFrameKept_ = false;
};

}  // namespace engine
