/*
 * Runs the game frame by frame and owns the clocks, queues and scene that the rest of the engine
 * reaches as the current ones. Step takes one frame through input, fixed steps, updates, timers
 * and drawing, and lets the scene finish last. Systems are called in the phases they asked for,
 * through lists that hold plain pointers, with a pointer back to the app so that either side may
 * be destroyed first. Run repeats Step until a quit is requested or the frame limit is reached.
 */
#include "engine/platform/app.h"

#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include "engine/platform/browser_loop.h"
#endif

namespace engine {

App::App() : App(Options{}) {}

App::App(Options options) : options_(options), random_(options.seed) {
  ENGINE_ASSERT(App::TryCurrent() == nullptr, "Only one App may run at a time.");
  // These pointers lead to members of this App, so they hold only for its lifetime; the destructor
  // clears them in reverse order.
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
  // Goes first, while the current pointers are still set, so objects being destroyed can still
  // reach the clocks and queues.
  Shutdown();
  // A system that outlives the app must not call back into it from its own destructor.
  for (auto& list : phases_)
    for (AppSystem* s : list) s->app_ = nullptr;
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

AppSystem::~AppSystem() {
  if (app_) app_->RemoveSystem(this);
}

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::PlatformEvents:
      return "PlatformEvents";
    case FramePhase::Input:
      return "Input";
    case FramePhase::InterfaceInput:
      return "InterfaceInput";
    case FramePhase::FixedStep:
      return "FixedStep";
    case FramePhase::AfterUpdate:
      return "AfterUpdate";
    case FramePhase::Interface:
      return "Interface";
    case FramePhase::Draw:
      return "Draw";
    case FramePhase::Present:
      return "Present";
    case FramePhase::Count:
      break;
  }
  return "?";
}

void App::AddSystem(AppSystem* system) {
  ENGINE_ASSERT(system != nullptr, "AddSystem was given no system.");
  ENGINE_ASSERT(system->app_ == nullptr || system->app_ == this,
                "A system can run in one app only; remove it from the other first.");
  if (system->app_ == this) return;
  system->app_ = this;
  // Phases are read once, on joining; a system that wants others later has to be removed and added
  // again. Within a phase, systems run in the order they were added.
  const FramePhases wanted = system->Phases();
  for (size_t p = 0; p < phases_.size(); ++p)
    if (wanted.Has(FramePhase(p))) phases_[p].push_back(system);
}

void App::RemoveSystem(AppSystem* system) {
  if (!system || system->app_ != this) return;
  system->app_ = nullptr;
  for (auto& list : phases_) std::erase(list, system);
}

void App::RunPhase(FramePhase phase) {
  // By index: a system may remove itself (or join another) from its own phase.
  auto& list = phases_[size_t(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->RunPhase(phase, *this);
}

void App::LoadScene(const std::function<void(Scene&)>& build) {
  scene_.Load(build);
}

void App::Step(float rawDt) {
  const float dt = clock_.BeginFrame(sceneHeld_ ? 0 : rawDt);
  routines_.BeginFrame();
  invoker_.BeginFrame();
  tweens_.BeginFrame();

  scene_.BeginFrame();
  RunPhase(FramePhase::PlatformEvents);
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::InterfaceInput);
  mainThread_.Drain();
  // A held scene gets input, interface and drawing but no starts, fixed steps, updates or timers.
  // The accumulator is left alone, so no backlog builds up meanwhile.
  if (sceneHeld_) {
    RunPhase(FramePhase::Interface);
    RunPhase(FramePhase::Draw);
    RunPhase(FramePhase::Present);
    scene_.EndFrame();
    return;
  }

  scene_.RunStarts();

  accumulator_ += dt;
  fixedStepsLastFrame_ = 0;
  const double step = FrameClock::kFixedStep;
  // The small tolerance lets a step run when rounding leaves the sum a hair short. With a step of
  // 0.02, a dt of 0.05 runs two steps and carries 0.01 over.
  while (accumulator_ + 1e-7 >= step) {
    // At the limit the remaining time is dropped, so one slow frame does not burden the next ones
    // with catching up.
    if (fixedStepsLastFrame_ == options_.maxFixedStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    RunPhase(FramePhase::FixedStep);
    accumulator_ -= step;
    ++fixedStepsLastFrame_;
  }
  // The tolerance can leave the sum just below zero after the last step.
  accumulator_ = std::max(0.0, accumulator_);

  scene_.RunUpdates();
  RunPhase(FramePhase::AfterUpdate);
  routines_.Tick(dt);
  invoker_.Tick(dt);
  tweens_.Tick(dt);
  scene_.RunLateUpdates();
  RunPhase(FramePhase::Interface);
  RunPhase(FramePhase::Draw);
  routines_.TickEndOfFrame();
  RunPhase(FramePhase::Present);
  // Deferred destruction, then a scene load asked for during the frame.
  scene_.EndFrame();
}

void App::Run(long maxFrames) {
#ifdef __EMSCRIPTEN__
  RunInBrowser(*this, maxFrames);
  return;
#endif
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frame = 0; !quitRequested_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    const auto now = clock::now();
    // The first frame has no earlier one to measure from, so it counts as one fixed step.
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
  // Set before the broadcast, so a nested call, or the destructor's after an explicit one, returns
  // at once.
  shutDown_ = true;
  scene_.BroadcastQuit();
  scene_.DestroyAll();
}

}  // namespace engine
