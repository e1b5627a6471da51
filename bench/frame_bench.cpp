// One frame of the engine with 1,000 idle components and 100 running tweens, and the number of
// heap allocations a steady frame makes (counted by replacing the global operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/platform/app.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions; malloc and free underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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

  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    app.Step(0.016f);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(frames);
  state.counters["tweens"] = double(app.Tweens().Count());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
