// Whole runs of the game as a player's machine runs them: `bankshot --headless --frames 600`
// (ten seconds of play at 60 frames a second) without drawing and drawn offscreen, each in a
// process of its own with a fresh data folder. Time is the run's wall time from fork to exit;
// the counters give its peak resident memory and its user and system CPU time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct RunFigures {
  bool ok = false;
  double wallSeconds = 0, userSeconds = 0, systemSeconds = 0;
  long peakKilobytes = 0;
};

double Seconds(const timeval& t) {
  return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

RunFigures RunGame(const std::vector<std::string>& flags) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bankshot-run-XXXXXX").string();
  const std::string data = ::mkdtemp(pattern.data());
  std::vector<std::string> args = {BANKSHOT_GAME_PATH, "--headless", "--frames",   "600",
                                   "--seed",           "1",          "--data-dir", data};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunFigures figures;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    figures.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    figures.userSeconds = Seconds(usage.ru_utime);
    figures.systemSeconds = Seconds(usage.ru_stime);
    figures.peakKilobytes = usage.ru_maxrss;
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return figures;
}

void Measure(benchmark::State& state, const std::vector<std::string>& flags) {
  long peak = 0;
  double user = 0, system = 0;
  for (auto _ : state) {
    const RunFigures run = RunGame(flags);
    if (!run.ok) {
      state.SkipWithError("the game did not run to its end (run it by hand to see why)");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    peak = std::max(peak, run.peakKilobytes);
    user += run.userSeconds;
    system += run.systemSeconds;
  }
  const double runs = double(state.iterations());
  state.counters["peak_rss_mb"] = double(peak) / 1024.0;
  state.counters["user_s"] = user / runs;
  state.counters["sys_s"] = system / runs;
}

void BM_Run600FramesNoDrawing(benchmark::State& state) {
  Measure(state, {"--no-render"});
}
BENCHMARK(BM_Run600FramesNoDrawing)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Run600FramesDrawnOffscreen(benchmark::State& state) {
  Measure(state, {});
}
BENCHMARK(BM_Run600FramesDrawnOffscreen)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
