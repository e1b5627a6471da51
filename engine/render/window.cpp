#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/raw_input.h"
#include "engine/platform/screen.h"
#include "engine/render/driver_leak_guard.h"
#include "engine/render/frame_capture.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_frame.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/browser_screen.h"
#endif
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Drivers that draw into memory only: fine for a headless run, no good for a player.
bool ShowsNoWindow(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                    SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "evdev") == 0);
}

// Starts SDL's video on a driver that suits the run. Left alone, SDL falls back to its offscreen
// driver when no display is found and the game would run invisibly for ever; so each driver that
// can show a window is tried in turn, and their failures are the message.
// SDL's own messages go to the game's log: its errors as errors, the rest as information, so a
// normal run's terminal is not filled with the platform's remarks.
void RouteSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
  const std::string text = std::string("SDL: ") + message;
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    Log::Error(text);
  else
    Log::Info(text);
}

bool StartVideo(bool headless, std::string& error) {
  SDL_LogSetOutputFunction(RouteSdlLog, nullptr);
  // Empty means unset: SDL would take an empty variable over the driver each try asks for, and
  // settle on its offscreen one.
  if (const char* empty = SDL_getenv("SDL_VIDEODRIVER"); empty && !*empty)
    ::unsetenv("SDL_VIDEODRIVER");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else if (!asked || !*asked) {
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const char* driver = SDL_GetVideoDriver(i);
      if (ShowsNoWindow(driver)) continue;
      // Wayland's client library prints its own complaint when it has nowhere to look.
      const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
      if (SDL_strcasecmp(driver, "wayland") == 0 && !SDL_getenv("XDG_RUNTIME_DIR") &&
          !(wayland && wayland[0] == '/')) {
        tried += std::string(tried.empty() ? "" : "; ") + driver + ": XDG_RUNTIME_DIR is not set";
        continue;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
      tried += std::string(tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    error = "no display to show the window on (tried " + (tried.empty() ? "no driver" : tried) +
            "); run with --headless to play without a window, or start from a desktop session "
            "(or under xvfb-run)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  if (!headless && ShowsNoWindow(SDL_GetCurrentVideoDriver())) {
    error = std::string("the video driver '") + SDL_GetCurrentVideoDriver() +
            "' (from SDL_VIDEODRIVER) cannot show a window; unset SDL_VIDEODRIVER, or run with "
            "--headless to play without a window";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& asked, std::string& error) {
  WindowOptions options = asked;
#ifdef __EMSCRIPTEN__
  // The page's canvas is the one window there is; a headless run draws into it too.
  options.headless = false;
  // SDL would yield to the page inside every swap and delay; the frame loop yields between frames
  // (engine/platform/browser_loop.cpp), and nothing within a frame may.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
  const DriverLeakGuard guard;
  // Fingers only: the mouse arrives as a touch, and touches never as mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  if (!StartVideo(options.headless, error)) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
  // The page clears the canvas once it has shown it, and the frame may be read later on: frames
  // are drawn into the renderer's own target, and the canvas needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#else
  // Frames that fill the window are drawn straight into it, with its depth buffer: no frame-sized
  // target of our own beside the window's.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
#endif

  int w = options.width, h = options.height;
  if (options.device) {
    w = options.device->width;
    h = options.device->height;
    SDL_DisplayMode mode;
    if (!options.headless && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
      // Fit the phone's screen on the desktop, keeping its shape.
      const float scale = std::min(1.0f, 0.9f * float(mode.h) / float(h));
      w = std::max(1, int(float(w) * scale));
      h = std::max(1, int(float(h) * scale));
    }
    if (options.headless && options.hiddenShrink > 1) {
      w = std::max(1, w / options.hiddenShrink);
      h = std::max(1, h / options.hiddenShrink);
    }
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;

  std::unique_ptr<Window> win(new Window());
  win->options_ = options;
  win->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  win->context_ = SDL_GL_CreateContext(win->window_);
  if (!win->context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError() +
            "; drawing needs OpenGL ES 3.0 (run with --no-render for the game logic only)";
    return nullptr;
  }
  int major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    error =
        "the OpenGL ES context is older than 3.0; drawing needs 3.0 (run with --no-render for the "
        "game logic only)";
    return nullptr;
  }
  // The offscreen driver's window is a pbuffer, whose swap does nothing: its pixels stay readable.
  // It keeps the size it was made at, whatever size the window is given later.
  if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) {
    win->pbuffer_ = true;
    SDL_GL_GetDrawableSize(win->window_, &win->pbufferWidth_, &win->pbufferHeight_);
  }
  win->renderer_ = std::make_unique<Renderer>();
  win->UpdateScreen();
  win->ApplyQuality();
  return win;
}

Window::~Window() {
  renderer_.reset();
  GpuContext::SetAlive(false);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up until the process ends: quitting it unloads the GL driver,
  // whose remaining allocations the leak checker would then report as ours.
}

void Window::UpdateScreen() {
  Screen* screen = Screen::TryCurrent();
  if (!screen) return;
  if (options_.device) {
    options_.device->ApplyTo(*screen);
    return;
  }
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  float dpi = 0;
#ifdef __EMSCRIPTEN__
  // A CSS pixel is a phone's 160-dpi point; SDL's own figure there counts the page's pixel ratio
  // already, which the line below adds.
  dpi = 160;
#else
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 160;
#endif
  // High-density windows have more pixels than points; the density follows.
  if (ww > 0) dpi *= float(dw) / float(ww);
  // Beyond the supported shapes the Screen takes the nearest one; the frame is letterboxed.
  int sw = std::max(1, dw), sh = std::max(1, dh);
  if (options_.maxAspect > 0 && float(sw) > float(sh) * options_.maxAspect)
    sw = std::max(1, int(std::lround(float(sh) * options_.maxAspect)));
  if (options_.minAspect > 0 && float(sw) < float(sh) * options_.minAspect)
    sh = std::max(1, int(std::lround(float(sw) / options_.minAspect)));
#ifdef __EMSCRIPTEN__
  screen->Set(sw, sh, dpi, BrowserSafeArea(dw, dh, sw, sh));
#else
  screen->Set(sw, sh, dpi);
#endif
  PlaceFrame(dw, dh, sw, sh);
}

void Window::PlaceFrame(int drawableWidth, int drawableHeight, int frameWidth, int frameHeight) {
  const float dw = float(drawableWidth), dh = float(drawableHeight);
  const float fw = float(std::max(1, frameWidth)), fh = float(std::max(1, frameHeight));
  presentScale_ = std::min(dw / fw, dh / fh);
  presentX_ = (dw - fw * presentScale_) * 0.5f;
  presentY_ = (dh - fh * presentScale_) * 0.5f;
}

void Window::ApplyQuality() {
  const QualitySettings* q = QualitySettings::TryCurrent();
  const int interval = q ? std::max(0, q->vSyncCount) : 1;
  if (interval != swapInterval_) {
    swapInterval_ = interval;
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 0) SDL_GL_SetSwapInterval(1);
  }
  samples_ = q ? std::max(0, q->antiAliasing) : 0;
}

void Window::RunPhase(FramePhase phase, App& app) {
  switch (phase) {
    case FramePhase::PlatformEvents:
      PollEvents(app);
      break;
    case FramePhase::Draw:
      Draw();
      break;
    case FramePhase::Present:
      EndFrame();
      break;
    default:
      break;
  }
}

void Window::PollEvents(App& app) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(app, e);
}

void Window::HandleEvent(App& app, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      app.RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      app.Pause();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      app.Resume();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateScreen();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          app.Pause();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          if (!options_.headless) {
            hidden_ = true;
            app.Pause();
          }
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if (hidden_) {
            hidden_ = false;
            if (!minimised_) app.Resume();
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_) {
            minimised_ = false;
            app.Resume();
          }
          UpdateScreen();
          break;
        default:
          break;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Screen& screen = app.GetScreen();
      int dw = screen.Width(), dh = screen.Height();
      if (window_) SDL_GL_GetDrawableSize(window_, &dw, &dh);
      // Normalised to the window; the frame may be letterboxed inside it.
      const float wx = e.tfinger.x * float(dw), wy = (1 - e.tfinger.y) * float(dh);
      Vec2 p((wx - presentX_) / presentScale_, (wy - presentY_) / presentScale_);
      if (presentScale_ <= 0) p = {wx, wy};
      RawPointerEvent ev;
      ev.kind = e.type == SDL_FINGERDOWN ? RawPointerEvent::Kind::Down
                : e.type == SDL_FINGERUP ? RawPointerEvent::Kind::Up
                                         : RawPointerEvent::Kind::Move;
      ev.id = e.tfinger.touchId == SDL_MOUSE_TOUCHID ? RawPointerEvent::kMouseId
                                                     : int64_t(e.tfinger.fingerId);
      ev.position = p;
      app.RawInput().Push(ev);
      break;
    }
    default:
      break;
  }
}

void Window::Draw() {
  if (DrawFrame()) {
    SDL_GL_SwapWindow(window_);
    renderer_->Swapped(pbuffer_);
  }
}

bool Window::DrawFrame() {
  if (minimised_ || !renderer_) return false;
  ApplyQuality();
  Scene* scene = Scene::Current();
  const Screen* screen = Screen::TryCurrent();
  if (!scene || !screen) return false;
  const UiFrame* ui = UiFrame::TryCurrent();
  const DriverLeakGuard guard;  // shaders compile on first use
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const int bufferWidth = pbuffer_ ? pbufferWidth_ : dw,
            bufferHeight = pbuffer_ ? pbufferHeight_ : dh;
  renderer_->RenderFrame(*scene, ui ? &ui->list : nullptr, screen->Width(), screen->Height(),
                         samples_, bufferWidth, bufferHeight);
  renderer_->Present(dw, dh);
  PlaceFrame(dw, dh, renderer_->FrameWidth(), renderer_->FrameHeight());
  return true;
}

void Window::EndFrame() {
#ifdef __EMSCRIPTEN__
  return;  // the page's animation frames pace the loop
#endif
  const QualitySettings* q = QualitySettings::TryCurrent();
  if (options_.headless || !q || q->targetFrameRate <= 0) return;
  // Frame limiter: hold each frame to the target rate.
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(1.0 / q->targetFrameRate));
  const auto now = clock::now();
  if (nextFrame_ == clock::time_point{} || now > nextFrame_ + period) nextFrame_ = now;
  nextFrame_ += period;
  std::this_thread::sleep_until(nextFrame_);
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
  // Some drivers report no size event for a programmatic resize; read the size back at once.
  UpdateScreen();
}

Vec2 Window::FrameToWindow(Vec2 pixels) const {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const float x = pixels.x * presentScale_ + presentX_, y = pixels.y * presentScale_ + presentY_;
  return {x / float(std::max(1, dw)), 1 - y / float(std::max(1, dh))};
}

bool Window::SaveScreenshot(const std::string& path) {
  // A frame the swap let go of is drawn again as the scene stands, which nothing has moved since,
  // and read before any swap; the next frame draws over it.
  if (renderer_ && !renderer_->FrameReadable() && renderer_->LastFrameInWindow()) DrawFrame();
  return CaptureFrameToPng(path);
}

}  // namespace engine
