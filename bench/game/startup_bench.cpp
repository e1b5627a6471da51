// Start-up to the first drawn intro frame, in the process, as main does it: the app and its
// systems, the window and its GL context (hidden, on the offscreen driver), the game scene, and one
// frame drawn and finished by the GPU (the software renderer here). Each iteration starts from
// nothing but the loaded libraries. Counters: the share of each step, in milliseconds.
// The first iteration of a process also pays for loading the GL driver; bench/game/startup.sh
// measures whole processes instead.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/game/startup_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/canvas/canvas_system.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/render/device_profile.h"
#include "engine/render/gl.h"
#include "engine/render/quality_settings.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"
#include "src/scene/game_scene.h"

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game as main builds it, stopped after its first frame.
struct Game {
  engine::App app;
  engine::PhysicsWorld physics{app};
  engine::UiFrame ui;
  engine::QualitySettings quality;
  engine::Fingers fingers;
  engine::CanvasSystem canvas;
  std::unique_ptr<engine::Window> window;
  ~Game() {
    app.Shutdown();
    app.RemoveSystem(&canvas);
    app.RemoveSystem(&fingers);
    if (window) app.RemoveSystem(window.get());
    app.RemoveSystem(&canvas.DrawPhase());
  }
};

void BM_StartupToFirstIntroFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  double systems = 0, window = 0, scene = 0, frame = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    auto game = std::make_unique<Game>();
    game->canvas.SetTarget(&game->ui.list);
    const engine::DeviceProfile* device = engine::FindDeviceProfile("pixel-7");
    device->ApplyTo(game->app.GetScreen());
    const Clock::time_point t1 = Clock::now();
    engine::WindowOptions options;
    options.headless = true;
    options.device = device;
    std::string error;
    game->window = engine::Window::Open(options, error);
    if (!game->window) {
      state.SkipWithError(error.c_str());
      return;
    }
    game->app.AddSystem(&game->canvas.DrawPhase());
    game->app.AddSystem(game->window.get());
    game->app.AddSystem(&game->fingers);
    game->app.AddSystem(&game->canvas);
    const Clock::time_point t2 = Clock::now();
    game->app.LoadScene([](engine::Scene& s) { game_scene::BuildGameScene(s); });
    const Clock::time_point t3 = Clock::now();
    game->app.Step(engine::FrameClock::kFixedStep);
    glFinish();
    const Clock::time_point t4 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t4 - t0).count());
    systems += Ms(t0, t1);
    window += Ms(t1, t2);
    scene += Ms(t2, t3);
    frame += Ms(t3, t4);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["systems_ms"] = systems / n;
  state.counters["window_ms"] = window / n;
  state.counters["scene_ms"] = scene / n;
  state.counters["first_frame_ms"] = frame / n;
}
BENCHMARK(BM_StartupToFirstIntroFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
