// The interface's per-frame work on a screen like the game's: four windows of 30 elements each
// (panels, buttons, labels, in fade groups), laid out and turned into the draw list, and one
// interface ray cast, as a tap asks for.

#include <benchmark/benchmark.h>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/label.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;

void BuildWindows(test_support::UiHarness& h) {
  h.Load([&](Scene&) {
    for (int w = 0; w < 4; ++w) {
      RectTransform* root = h.Element("window", nullptr, {0, 0}, {0, 0});
      root->SetAnchors({0, 0}, {1, 1});
      root->Object()->AddComponent<FadeGroup>()->alpha = 0.9f;
      for (int i = 0; i < 10; ++i) {
        Image* panel = h.ImageAt("panel", root->Object(), {0, 150.0f * i - 700}, {900, 140});
        panel->shape = Image::Shape::RoundedRect;
        h.ButtonAt("button", panel->Object(), {300, 0}, {200, 100});
        auto* label = h.Element("label", panel->Object(), {-150, 0}, {500, 100})
                          ->Object()
                          ->AddComponent<Label>();
        label->text = "Label";
      }
    }
  });
  h.Step();
}

void BM_CanvasDrawList(benchmark::State& state) {
  test_support::UiHarness h;
  BuildWindows(h);
  for (auto _ : state) {
    h.canvasSystem.BuildDrawList();
    benchmark::DoNotOptimize(h.canvasSystem.DrawList().items.data());
  }
  state.counters["items"] = double(h.canvasSystem.DrawList().items.size());
}
BENCHMARK(BM_CanvasDrawList);

void BM_CanvasRaycast(benchmark::State& state) {
  test_support::UiHarness h;
  BuildWindows(h);
  std::vector<UiRaycastHit> hits;
  for (auto _ : state) {
    h.canvasSystem.RaycastAll({840, 960}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_CanvasRaycast);

}  // namespace

BENCHMARK_MAIN();
