#include "engine/platform/app.h"

#include <algorithm>
#include <chrono>

namespace engine {

App::App() : App(Options{}) {}

App::App(Options options) : options_(options), random_(options.seed) {
  ENGINE_ASSERT(App::TryCurrent() == nullptr, "Only one App may run at a time.");
  App::SetCurrent(this);
  FrameClock::SetCurrent(&clock_);
  WallClock::SetCurrent(&wallClock_);
  Random::SetCurrent(&random_);
  RoutineRunner::SetCurrent(&routines_);
  Invoker::SetCurrent(&invoker_);
  TweenManager::SetCurrent(&tweens_);
  MainThreadQueue::SetCurrent(&mainThread_);
  Screen::SetCurrent(&screen_);
  RawInputQueue::SetCurrent(&rawInput_);
  Scene::SetCurrent(&scene_);
  scene_.SetLoadedCallback([this] { clock_.ResetSceneTime(); });
}

App::~App() {
  Shutdown();
  Scene::SetCurrent(nullptr);
  RawInputQueue::SetCurrent(nullptr);
  Screen::SetCurrent(nullptr);
  MainThreadQueue::SetCurrent(nullptr);
  TweenManager::SetCurrent(nullptr);
  Invoker::SetCurrent(nullptr);
  RoutineRunner::SetCurrent(nullptr);
  Random::SetCurrent(nullptr);
  WallClock::SetCurrent(nullptr);
  FrameClock::SetCurrent(nullptr);
  App::SetCurrent(nullptr);
}

void App::AddSystem(AppSystem* system) {
  systems_.push_back(system);
}

void App::RemoveSystem(AppSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void App::LoadScene(const std::function<void(Scene&)>& build) {
  scene_.Load(build);
}

void App::Step(float rawDt) {
  const float dt = clock_.BeginFrame(sceneHeld_ ? 0 : rawDt);
  routines_.BeginFrame();
  invoker_.BeginFrame();
  tweens_.BeginFrame();

  for (AppSystem* s : systems_) s->PollEvents(*this);
  mainThread_.Drain();
  if (sceneHeld_) {
    for (AppSystem* s : systems_) s->Draw();
    for (AppSystem* s : systems_) s->EndFrame();
    scene_.FlushDestroyed();
    return;
  }

  scene_.RunStarts();

  accumulator_ += dt;
  fixedStepsLastFrame_ = 0;
  const double step = FrameClock::kFixedStep;
  while (accumulator_ + 1e-7 >= step) {
    if (fixedStepsLastFrame_ == options_.maxFixedStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    for (AppSystem* s : systems_) s->FixedStep(float(step));
    accumulator_ -= step;
    ++fixedStepsLastFrame_;
  }
  accumulator_ = std::max(0.0, accumulator_);

  scene_.RunUpdates();
  for (AppSystem* s : systems_) s->AfterUpdate();
  routines_.Tick(dt);
  invoker_.Tick(dt);
  tweens_.Tick(dt);
  scene_.RunLateUpdates();
  for (AppSystem* s : systems_) s->Draw();
  routines_.TickEndOfFrame();
  for (AppSystem* s : systems_) s->EndFrame();
  scene_.FlushDestroyed();
}

void App::Run(long maxFrames) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frame = 0; !quitRequested_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    const auto now = clock::now();
    const float dt =
        frame == 0 ? FrameClock::kFixedStep : std::chrono::duration<float>(now - last).count();
    last = now;
    Step(dt);
  }
}

void App::Pause() {
  if (paused_) return;
  paused_ = true;
  scene_.BroadcastPause();
}

void App::Resume() {
  if (!paused_) return;
  paused_ = false;
  scene_.BroadcastResume();
}

void App::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  scene_.BroadcastQuit();
  scene_.DestroyAll();
}

}  // namespace engine
