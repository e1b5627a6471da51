// One steady frame of the real game without drawing, as `bankshot --headless --no-render` runs
// it: logic, physics, the interface's layout and its pointer dispatch. Counter: heap allocations
// per frame (none is the target). A second case times the interface ray cast a tap makes, at the
// play button.
// Run: build/release/bench/game/game_frame_bench
// Instructions of the frame alone (repeatable on a busy machine):
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' \
//     build/release/bench/game/game_frame_bench --benchmark_filter=Frame --benchmark_min_time=0.1

#include <benchmark/benchmark.h>

#include "bench/support/headless_game.h"
#include "bench/support/heap_counter.h"
#include "engine/canvas/rect_transform.h"

namespace {

std::unique_ptr<bench::HeadlessGame> SettledGame(benchmark::State& state) {
  std::string error;
  auto game = bench::HeadlessGame::Start(false, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  // Past the first frames' calls, the windows' opening animations and the net settling.
  game->Step(240);
  return game;
}

// Out of line, so a profiler can count it alone.
[[gnu::noinline]] void MeasuredFrame(engine::Host& host) {
  host.Step(engine::FrameClock::kFixedStep);
}

void BM_IntroFrameNoDraw(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  const long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    MeasuredFrame(game->Host());
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
}
BENCHMARK(BM_IntroFrameNoDraw)->Unit(benchmark::kMicrosecond);

void BM_InterfaceRaycastAtPlay(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  const auto corners =
      game->scene.ui.playButton->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
  const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  std::vector<engine::UiRaycastHit> hits;
  const long before = bench::HeapAllocations();
  long casts = 0;
  for (auto _ : state) {
    game->Host().Canvas().RaycastAll(centre, hits);
    benchmark::DoNotOptimize(hits.data());
    ++casts;
  }
  state.counters["hits"] = double(hits.size());
  state.counters["allocs_per_cast"] = double(bench::HeapAllocations() - before) / double(casts);
}
BENCHMARK(BM_InterfaceRaycastAtPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
