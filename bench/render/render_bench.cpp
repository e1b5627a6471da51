// Drawing one full game frame offscreen at 1080 × 1920: the CPU time the renderer spends
// submitting it (counters: draw calls per frame, and that CPU time split between our code, the
// GL driver and the C/C++ runtime, by sampling), and the time until the GPU has finished it.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/render/render_bench

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <memory>

#include "bench/support/cpu_split.h"

#include "engine/platform/app.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_frame.h"
#include "engine/render/ui_icons.h"
#include "engine/render/window.h"
#include "src/scene/game_scene.h"

namespace {

// An interface of the size the game shows: a score, a few buttons with icons, a banner.
void FillInterface(engine::UiDrawList& list) {
  list.Clear();
  auto quad = [&](float x, float y, float w, float h, engine::UiShape shape, uint16_t icon) {
    engine::UiQuad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.size = {w, h};
    q.color = {1, 1, 1, 0.9f};
    q.shape = shape;
    q.cornerRadius = 24;
    q.iconId = icon;
    // Light icons and text carry their soft dark edge, as the game's do.
    if (shape == engine::UiShape::Icon) q.outline = {0.12f, 0.06f, 0.26f, 0.85f};
    list.Add(q);
  };
  quad(0, 0, 1080, 170, engine::UiShape::Rect, 0);
  for (int i = 0; i < 4; ++i) {
    quad(120 + i * 230, 260, 180, 180, engine::UiShape::RoundedRect, 0);
    quad(150 + i * 230, 290, 120, 120, engine::UiShape::Icon, uint16_t(1 + i * 3));
  }
  engine::UiText score;
  score.text = "27";
  score.corners[0] = {340, 1500};
  score.corners[1] = {740, 1500};
  score.corners[2] = {740, 1750};
  score.corners[3] = {340, 1750};
  score.size = {400, 250};
  score.pixelSize = 200;
  score.bold = true;
  score.color = {1, 1, 1, 1};
  score.outline = {0.12f, 0.06f, 0.26f, 0.85f};
  list.Add(score);
  score.text = "BEST 112";
  score.pixelSize = 56;
  score.corners[0].y = score.corners[1].y = 1400;
  list.Add(score);
}

struct Fixture {
  Fixture() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app.GetScreen().Set(1080, 1920, 420);
    engine::WindowOptions o;
    o.headless = true;
    o.width = 1080;
    o.height = 1920;
    std::string error;
    window = engine::Window::Open(o, error);
    if (!window) std::abort();
    app.GetScreen().Set(1080, 1920, 420);
    app.LoadScene([](engine::Scene& s) { game_scene::BuildGameScene(s); });
    app.Step(0.02f);
    FillInterface(ui.list);
    // Shaders, glyphs and buffers are made on first use: keep that out of the figures.
    for (int i = 0; i < 3; ++i) {
      window->GetRenderer().RenderFrame(app.GetScene(), &ui.list, 1080, 1920);
      glFinish();
    }
  }
  engine::App app;
  engine::UiFrame ui;
  std::unique_ptr<engine::Window> window;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_RenderFrameSubmit(benchmark::State& state) {
  Fixture& f = Shared();
  engine::Renderer& r = f.window->GetRenderer();
  // Large (it keeps its samples in place, as a signal handler must): on the heap.
  const auto split = std::make_unique<bench::CpuSplit>();
  // Every other frame is sampled; the CPU time comes from the others, which the signals leave
  // undisturbed.
  double cleanCpu = 0;
  long cleanFrames = 0, frame = 0;
  for (auto _ : state) {
    const bool sampled = frame++ % 2 == 0;
    const double start = ThreadCpuSeconds();
    if (sampled) split->Begin();
    r.RenderFrame(f.app.GetScene(), &f.ui.list, 1080, 1920);
    if (sampled) {
      split->End();
    } else {
      cleanCpu += ThreadCpuSeconds() - start;
      ++cleanFrames;
    }
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  const bench::CpuSplit::Fractions parts = split->Classify();
  const double perFrameMs = cleanFrames ? cleanCpu * 1e3 / double(cleanFrames) : 0;
  state.counters["draw_calls"] = r.Stats().drawCalls;
  state.counters["triangles"] = r.Stats().triangles;
  state.counters["ours_ms"] = perFrameMs * parts.ours;
  state.counters["driver_ms"] = perFrameMs * parts.driver;
  state.counters["runtime_ms"] = perFrameMs * parts.runtime;
  state.counters["submit_cpu_ms"] = perFrameMs;
  state.counters["samples"] = double(parts.samples);
}
BENCHMARK(BM_RenderFrameSubmit)->Unit(benchmark::kMillisecond);

void BM_RenderFrameFinished(benchmark::State& state) {
  Fixture& f = Shared();
  engine::Renderer& r = f.window->GetRenderer();
  for (auto _ : state) {
    r.RenderFrame(f.app.GetScene(), &f.ui.list, 1080, 1920);
    glFinish();
  }
  state.counters["draw_calls"] = r.Stats().drawCalls;
}
BENCHMARK(BM_RenderFrameFinished)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
