#pragma once
// The app's window and GL ES 3 context, as an app system. It pumps the platform's events:
// fingers (and the mouse as a finger) into the raw input queue in screen pixels from the
// bottom-left, size and density changes into the Screen at once, background, foreground and
// minimise into App::Pause and App::Resume, quit into App::RequestQuit. In the drawing phase it
// renders the scene and the interface list of the current UiFrame, shows it and swaps; in the
// present phase the frame limiter waits. With headless the same code runs on a hidden window of
// the offscreen video driver.

#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/app.h"
#include "engine/render/device_profile.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;

struct WindowOptions {
  std::string title;              // the game names its window
  int width = 540, height = 960;  // window size in points when no device is given
  bool headless = false;
  // A phone screen to pretend to be: the Screen gets its size, density and safe area, and the
  // window shows it scaled to fit the display.
  const DeviceProfile* device = nullptr;
  // Headless with a device: the hidden window is this many times smaller on each side. The frame
  // is still drawn at the phone's size in the renderer's own target, which is what screenshots
  // and pixel reads see; only the copy into the window no one sees shrinks (a quarter of a
  // drawing test's time at a phone's full size on a software renderer).
  int hiddenShrink = 1;
  // The shapes (width / height) the game supports; a window beyond them shows the nearest one
  // letterboxed, and the Screen has that shape. 0: no limit.
  float minAspect = 0, maxAspect = 0;
};

class Window : public AppSystem {
 public:
  // Opens the window and its context; none, with the reason in error, when either fails. Without
  // headless a video driver that cannot show a window (no display) is such a failure.
  static std::unique_ptr<Window> Open(const WindowOptions& asked, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  FramePhases Phases() const override {
    return {FramePhase::PlatformEvents, FramePhase::Draw, FramePhase::Present};
  }
  void RunPhase(FramePhase phase, App& app) override;
  void PollEvents(App& app);
  // Draws the frame and swaps it onto the screen.
  void Draw();
  // The frame limiter.
  void EndFrame();

  // One platform event, as PollEvents handles it.
  void HandleEvent(App& app, const SDL_Event& event);

  Renderer& GetRenderer() { return *renderer_; }
  // Resizes the window (points); the Screen follows with the next events.
  void Resize(int width, int height);
  bool Minimised() const { return minimised_; }
  // Where a pixel of the frame (from the bottom-left) shows in the window, as a share of its
  // width and height from the top-left: the inverse of how touches are read.
  Vec2 FrameToWindow(Vec2 pixels) const;
  // Writes the last drawn frame (screen-sized) to a PNG file; one that a visible window's swap let
  // go of is drawn again first.
  bool SaveScreenshot(const std::string& path);

 private:
  Window() = default;
  void UpdateScreen();
  // Where a frame of the Screen's size sits, fitted and centred, in a drawable of this size.
  void PlaceFrame(int drawableWidth, int drawableHeight, int frameWidth, int frameHeight);
  void ApplyQuality();
  // Draws the frame as the scene stands, without swapping; false when there is nothing to draw.
  bool DrawFrame();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool minimised_ = false;
  bool hidden_ = false;  // hidden by the desktop (not the headless window, hidden from birth)
  int swapInterval_ = -2;
  int samples_ = 0;
  // The offscreen driver's window: a buffer of the size it was made at, which its swap leaves be.
  bool pbuffer_ = false;
  int pbufferWidth_ = 0, pbufferHeight_ = 0;
  // Where the frame sits in the window's drawable, for mapping fingers back to the screen.
  float presentX_ = 0, presentY_ = 0, presentScale_ = 1;
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
