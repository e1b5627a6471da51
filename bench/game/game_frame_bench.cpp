// One steady frame of the real game scene without drawing, as `bankshot --headless --no-render`
// runs it: logic, physics, the interface's layout and its pointer dispatch. Counters: heap
// allocations per frame (none is the target). A second case times the interface ray cast a tap
// makes, at the play button.
// Run: build/release/bench/game/game_frame_bench

#include <benchmark/benchmark.h>

#include "bench/support/heap_counter.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/render/device_profile.h"
#include "engine/render/quality_settings.h"
#include "engine/render/ui_frame.h"
#include "src/scene/game_scene.h"

namespace {

// The systems main wires up when nothing is drawn, on a phone's screen.
struct HeadlessGame {
  explicit HeadlessGame(const char* device = "pixel-7") {
    canvas.SetTarget(&ui.list);
    canvas.fillsDrawList = false;  // nothing draws: --no-render
    if (const auto* profile = engine::FindDeviceProfile(device)) profile->ApplyTo(app.GetScreen());
    app.AddSystem(&canvas.DrawPhase());
    app.AddSystem(&fingers);
    app.AddSystem(&canvas);
    app.LoadScene([&](engine::Scene& s) { scene = game_scene::BuildGameScene(s); });
    // Past the first frames' calls, the windows' opening animations and the net settling.
    for (int i = 0; i < 240; ++i) app.Step(engine::FrameClock::kFixedStep);
  }
  ~HeadlessGame() {
    app.Shutdown();
    app.RemoveSystem(&canvas);
    app.RemoveSystem(&fingers);
    app.RemoveSystem(&canvas.DrawPhase());
  }
  engine::App app;
  engine::PhysicsWorld physics{app};
  engine::UiFrame ui;
  engine::QualitySettings quality;
  engine::Fingers fingers;
  engine::CanvasSystem canvas;
  game_scene::GameScene scene;
};

// Out of line, so a profiler can count this alone:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' game_frame_bench
//     --benchmark_filter=IntroFrame --benchmark_min_time=0.01
[[gnu::noinline]] void MeasuredFrame(engine::App& app) {
  app.Step(engine::FrameClock::kFixedStep);
}

void BM_IntroFrameNoDraw(benchmark::State& state) {
  HeadlessGame game;
  const long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    MeasuredFrame(game.app);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
}
BENCHMARK(BM_IntroFrameNoDraw)->Unit(benchmark::kMicrosecond);

void BM_InterfaceRaycastAtPlay(benchmark::State& state) {
  HeadlessGame game;
  const auto corners =
      game.scene.ui.playButton->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
  const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  std::vector<engine::UiRaycastHit> hits;
  const long before = bench::HeapAllocations();
  long casts = 0;
  for (auto _ : state) {
    game.canvas.RaycastAll(centre, hits);
    benchmark::DoNotOptimize(hits.data());
    ++casts;
  }
  state.counters["hits"] = double(hits.size());
  state.counters["allocs_per_cast"] = double(bench::HeapAllocations() - before) / double(casts);
}
BENCHMARK(BM_InterfaceRaycastAtPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
