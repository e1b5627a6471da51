// One frame of the engine with 1,000 idle components and 100 running tweens, and the number of
// heap allocations a steady frame makes (counted by replacing the global operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/heap_counter.h"
#include "engine/platform/app.h"

namespace {
using namespace engine;

struct Idle : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_SteadyFrame(benchmark::State& state) {
  App app;
  std::vector<GameObject*> movers;
  app.LoadScene([&](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.CreateObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) movers.push_back(s.CreateObject("mover"));
  });
  // Long tweens so all 100 keep running through the measurement.
  for (auto* m : movers) TweenLocalPosition(*m, Vec3(10, 0, 0), 1e9f);
  for (int i = 0; i < 10; ++i) app.Step(0.016f);  // settle: first-frame calls, buffers grown

  const long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    app.Step(0.016f);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
  state.counters["tweens"] = double(app.Tweens().Count());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
