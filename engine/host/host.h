#pragma once
// The host: builds the app with the engine's systems and, unless drawing is off, its window, in
// the one place where their wiring lives. The game's main, the test harness and the automation
// interface all run through it, so they play the same frame.
//
// It owns, in the order they are made (and destroyed the other way round): the app, the physics
// world of the app's scene, the quality settings, the frame's interface list, the finger layer,
// the canvas system, the window, and a finger injector on the app's raw input queue. Each system
// declares its own phases, so nothing here depends on an order of adding them.
//
// Time is the caller's: Step(dt) runs one frame of dt seconds (tests, automation, --frames), Run
// measures frames with the steady clock.

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/canvas_system.h"
#include "engine/input/finger_injector.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/render/device_profile.h"
#include "engine/render/quality_settings.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"

namespace engine {

struct HostOptions {
  enum class Drawing {
    Window,    // a visible window
    Headless,  // a hidden window of the offscreen driver: drawn for real, shown nowhere
    None,      // no window and no drawing: game logic only
  };
  App::Options app;
  Drawing drawing = Drawing::Window;
  // Title, size and phone profile of the window. The profile's screen is applied even when
  // nothing is drawn, so layouts are the same.
  WindowOptions window;
};

class Host {
 public:
  // Builds the app and its systems and opens the window; none, with the reason in error, when
  // the window or its GL context cannot be made.
  static std::unique_ptr<Host> Create(const HostOptions& options, std::string& error);
  // Shuts the app down (quitting, then every object's destruction) before the systems go.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  App& GetApp() { return app_; }
  Scene& GetScene() { return app_.GetScene(); }
  PhysicsWorld& Physics() { return physics_; }
  Fingers& GetFingers() { return fingers_; }
  CanvasSystem& Canvas() { return canvas_; }
  QualitySettings& Quality() { return quality_; }
  // None when nothing is drawn.
  Window* GetWindow() { return window_.get(); }
  // Scripted fingers: applied on the next frame boundary, like the window's touches.
  FingerInjector& Injector() { return injector_; }

  void LoadScene(const std::function<void(Scene&)>& build) { app_.LoadScene(build); }
  // One frame of dt seconds.
  void Step(float dt) { app_.Step(dt); }
  // frames frames of the fixed step each, as fast as they run; stops early on a quit request.
  void StepFrames(long frames);
  // The real loop (App::Run): until a quit request, or maxFrames frames when above zero.
  void Run(long maxFrames = 0) { app_.Run(maxFrames); }

 private:
  explicit Host(const HostOptions& options);

  App app_;
  PhysicsWorld physics_{app_};
  QualitySettings quality_;
  UiFrame ui_;
  Fingers fingers_;
  CanvasSystem canvas_;
  std::unique_ptr<Window> window_;
  FingerInjector injector_{app_.RawInput()};
};

}  // namespace engine
