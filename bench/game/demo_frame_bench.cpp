// Frames of demo mode without drawing: the game playing itself with the built-in player's line
// choice, round after round. Time per iteration: one frame, averaged over the run. Counters: the
// slowest frame of all (the first line's, which also copies the court into the chooser's scratch
// world), the slowest after it (a frame that chooses a line), the lines the demo placed and the
// rounds it laid out.
// Run: build/release/bench/game/demo_frame_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/support/headless_game.h"
#include "src/autoplay/demo_lines.h"
#include "src/game/game_loop.h"
#include "src/game/my_demo_driver.h"

namespace {

void BM_DemoFrameNoDraw(benchmark::State& state) {
  std::string error;
  auto game = bench::HeadlessGame::Start(false, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  game->Step(240);  // past the intro's opening
  autoplay::LendLinesToDemo(game->scene);
  GameLoop* loop = game->scene.gameLoop;
  loop->MyStartDemo();
  game->Step(30);
  const size_t roundsBefore = loop->myRounds.size() + size_t(loop->myRoundsDropped);
  double slowest = 0, slowestLater = 0;
  for (auto _ : state) {
    const bool later = loop->myDemoDriver->MyLinesPlaced() > 0;
    const auto start = std::chrono::steady_clock::now();
    game->Host().Step(engine::FrameClock::kFixedStep);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, seconds);
    if (later) slowestLater = std::max(slowestLater, seconds);
  }
  state.counters["slowest_ms"] = slowest * 1e3;
  state.counters["slowest_later_ms"] = slowestLater * 1e3;
  state.counters["lines"] = loop->myDemoDriver->MyLinesPlaced();
  state.counters["rounds"] =
      double(loop->myRounds.size() + size_t(loop->myRoundsDropped) - roundsBefore);
}
// A minute of demo play.
BENCHMARK(BM_DemoFrameNoDraw)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
