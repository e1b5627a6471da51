#pragma once
// The app: owns the scene and the engine's services and runs the frame in a fixed order.
//
//   events in (systems' input, window and lifecycle; work handed over from other threads)
//   → first-frame calls → fixed steps (with the physics callbacks) → every-frame updates
//   → routines and timers → tweens → after-every-frame updates → drawing
//   → end-of-frame routines → deferred destruction
//
// Step(dt) runs one frame, so tests drive the same loop the game runs. Subsystems that need a
// place in the frame (input, physics, drawing) plug in as AppSystems.

#include <functional>
#include <memory>
#include <vector>

#include "engine/flow/frame_clock.h"
#include "engine/flow/invoker.h"
#include "engine/flow/random.h"
#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/raw_input.h"
#include "engine/platform/screen.h"
#include "engine/platform/service.h"
#include "engine/scene/scene.h"

namespace engine {

class App;

class AppSystem {
 public:
  virtual ~AppSystem() = default;
  virtual void PollEvents(App& app) { (void)app; }
  virtual void FixedStep(float step) { (void)step; }
  // After the every-frame updates, before the after-every-frame ones.
  virtual void AfterUpdate() {}
  virtual void Draw() {}
  virtual void EndFrame() {}
};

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

  // Systems are called in the order added; the app does not own them.
  void AddSystem(AppSystem* system);
  void RemoveSystem(AppSystem* system);

  // Replaces the object set (objects kept across loads stay) and restarts the time since load.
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
  std::vector<AppSystem*> systems_;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  bool paused_ = false;
  bool sceneHeld_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
