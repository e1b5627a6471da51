// The player record: its text form (the save without the disk), a whole save with the flush to
// disk, and a load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/app.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_store.h"
#include "src/core/my_saved_data.h"
#include "src/core/saved_json.h"

namespace {

// Owns what the three benchmarks share. The record pointer is borrowed from the scene inside app,
// so it is usable only while that scene lives.
struct Setup {
  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "record-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the writable buffer of pattern and gives
    // each process its own folder.
    dir = ::mkdtemp(pattern.data());
    folder = std::make_unique<engine::DataFolder>(dir);
    app.LoadScene([](engine::Scene& s) { s.CreateObject("r")->AddComponent<MySavedData>(); });
    app.Step(engine::FrameClock::kFixedStep);
    record = MySavedData::Instance().Get();
    // Set after the step, so nothing the component does during it can overwrite these figures.
    record->myUnlockedBalls = {"ball_fire", "ball_moon", "ball_earth", "ball_gold", "ball_tennis"};
    record->BestScore = 123;
  }
  ~Setup() { std::filesystem::remove_all(dir); }
  std::string dir;
  engine::App app;
  std::unique_ptr<engine::DataFolder> folder;
  MySavedData* record = nullptr;
};

Setup& Shared() {
  // Built on the first call and kept until the process exits, so repeated benchmark runs reuse one
  // record.
  static Setup setup;
  return setup;
}

void BM_SaveText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(saved_json::Text(*Shared().record));
}
BENCHMARK(BM_SaveText);

void BM_SaveToDisk(benchmark::State& state) {
  for (auto _ : state) Shared().record->MySave();
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  // Saving first gives the loop a file to read even when this benchmark runs alone.
  Shared().record->MySave();
  const std::string path = Shared().record->MySavePath();
  for (auto _ : state) {
    const auto file = engine::file_store::Read(path, 1 << 20);
    benchmark::DoNotOptimize(saved_json::Apply(*Shared().record, file.bytes));
  }
}
BENCHMARK(BM_Load);

}  // namespace

BENCHMARK_MAIN();
