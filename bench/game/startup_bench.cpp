// Start-up to the first drawn intro frame, in the process, as main does it: the app's services,
// the host with its window and GL context (hidden, on the offscreen driver), the game loaded, and
// one frame drawn and finished by the GPU (the software renderer here). Each iteration starts
// from nothing but the loaded libraries. Counters: each step's share, in milliseconds. The first
// start of a process also loads the GL driver; bench/game/process_figures.sh times whole processes.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/game/startup_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/support/headless_game.h"
#include "engine/render/gl.h"

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_StartupToFirstIntroFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double starting = 0, frame = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    std::string error;
    auto game = bench::HeadlessGame::Start(true, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      return;
    }
    const Clock::time_point t1 = Clock::now();
    game->Step();
    glFinish();
    const Clock::time_point t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    starting += Ms(t0, t1);
    frame += Ms(t1, t2);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["host_and_scene_ms"] = starting / n;
  state.counters["first_frame_ms"] = frame / n;
}
BENCHMARK(BM_StartupToFirstIntroFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
