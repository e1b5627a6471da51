#pragma once
// The app: owns the scene and the engine's services and runs the frame in a fixed order of
// phases (app_system.h lists them). Step(dt) runs one frame, so tests drive the same loop the game
// runs. Subsystems that need a place in the frame (input, physics, drawing) join as AppSystems and
// say which phases they run in; the order they join in does not matter. Host (engine/host) builds
// the app with the engine's systems and its window.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/flow/frame_clock.h"
#include "engine/flow/invoker.h"
#include "engine/flow/random.h"
#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/app_system.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/raw_input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"

namespace engine {

class App : public Service<App> {
 public:
  struct Options {
    uint32_t seed = 1;
    // Drops fixed steps beyond this, so a slow frame cannot snowball into slower ones.
    int maxFixedStepsPerFrame = 17;
  };
  App();
  explicit App(Options options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Scene& GetScene() { return scene_; }
  FrameClock& Clock() { return clock_; }
  WallClock& Wall() { return wallClock_; }
  Random& Chance() { return random_; }
  RoutineRunner& Routines() { return routines_; }
  Invoker& Invocations() { return invoker_; }
  TweenManager& Tweens() { return tweens_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  Screen& GetScreen() { return screen_; }
  RawInputQueue& RawInput() { return rawInput_; }

  static constexpr float FixedStepSeconds() { return FrameClock::kFixedStep; }

  // The system runs in the phases it declares until it is removed or destroyed; the app does
  // not own it.
  void AddSystem(AppSystem* system);
  void RemoveSystem(AppSystem* system);

  // Replaces the object set (objects kept across loads stay) and restarts the time since load.
  // Asked for during a frame (from any notification or callback), it takes effect at the end of
  // the frame, after the deferred destruction; the last request of a frame wins.
  void LoadScene(const std::function<void(Scene&)>& build);

  void Step(float dt);
  // The real loop: measures frame time with the steady clock until Quit is asked for, or for
  // maxFrames frames when that is above zero.
  void Run(long maxFrames = 0);

  // Lifecycle, delivered to every active component once per change.
  void Pause();
  void Resume();
  bool Paused() const { return paused_; }
  // While an outside screen covers the app (a full-screen advert), the scene stands still: the
  // frame still takes in events, runs work handed over from other threads and draws, but runs no
  // first-frame calls, physics, updates, routines, timers or tweens, and frame time does not pass.
  void SetSceneHeld(bool held) { sceneHeld_ = held; }
  bool SceneHeld() const { return sceneHeld_; }
  // Ends the real loop after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Tells every component the app is quitting, then destroys every object (each component's
  // OnDestroy runs). Runs once; the destructor calls it too.
  void Shutdown();

  int FixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  Options options_;
  FrameClock clock_;
  WallClock wallClock_;
  Random random_;
  RoutineRunner routines_;
  Invoker invoker_;
  TweenManager tweens_;
  MainThreadQueue mainThread_;
  Screen screen_;
  RawInputQueue rawInput_;
  Scene scene_;
  void RunPhase(FramePhase phase);
  std::array<std::vector<AppSystem*>, size_t(FramePhase::Count)> phases_;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  bool paused_ = false;
  bool sceneHeld_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
