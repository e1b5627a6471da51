// Start-up to the first drawn intro frame as main does it: the app's services, the host with its
// window and GL context (hidden, on the offscreen driver), the game loaded, and one frame drawn
// and finished by the GPU (the software renderer here). Counters: each step's share, in ms.
//   BM_FirstStart: the first start of the process, as a player meets it: it also loads and sets
//     up the GL driver. Timed from the program's static initialisation (after the dynamic linker
//     has loaded the program's own libraries) to the finished frame. Run first, once a process.
//   BM_Restart: later starts in the same process, with the driver loaded.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/game/startup_bench
// bench/game/process_figures.sh times whole processes, their exit included.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/headless_game.h"
#include "engine/render/gl.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point programStart = Clock::now();

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// One start; adds each step's milliseconds to the sums. False when the host could not start.
bool StartOnce(benchmark::State& state, Clock::time_point from, double& starting, double& frame) {
  std::string error;
  auto game = bench::HeadlessGame::Start(true, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return false;
  }
  const Clock::time_point started = Clock::now();
  game->Step();
  glFinish();
  const Clock::time_point drawn = Clock::now();
  state.SetIterationTime(std::chrono::duration<double>(drawn - from).count());
  starting += Ms(from, started);
  frame += Ms(started, drawn);
  state.PauseTiming();
  game.reset();
  state.ResumeTiming();
  return true;
}

void BM_FirstStart(benchmark::State& state) {
  double starting = 0, frame = 0;
  for (auto _ : state)
    if (!StartOnce(state, programStart, starting, frame)) return;
  state.counters["to_host_and_scene_ms"] = starting;
  state.counters["first_frame_ms"] = frame;
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_Restart(benchmark::State& state) {
  double starting = 0, frame = 0;
  for (auto _ : state)
    if (!StartOnce(state, Clock::now(), starting, frame)) return;
  const double n = double(state.iterations());
  state.counters["host_and_scene_ms"] = starting / n;
  state.counters["first_frame_ms"] = frame / n;
}
BENCHMARK(BM_Restart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
