#include "src/automation/run.h"

#include <cstdio>

#include "engine/storage/data_folder.h"
#include "src/automation/step_runner.h"

namespace automation {

std::optional<int> ReadRunOptions(const app::CommandLine& cl, RunOptions& options) {
  if (!cl.script.empty()) {
    ScriptReading reading = ReadScriptFile(cl.script);
    if (!reading.script) {
      std::fprintf(stderr, "bankshot: %s\n", reading.error.c_str());
      return reading.fileUnreadable ? 2 : 3;
    }
    if (cl.autoplay)
      if (const std::string conflict = AutoplayConflict(*reading.script); !conflict.empty()) {
        std::fprintf(stderr, "bankshot: %s\n", conflict.c_str());
        return 3;
      }
    options.script = std::move(reading.script);
  }
  options.dumpPath = cl.dumpState;
  options.dataDir = cl.dataDir;
  options.frames = cl.frames;
  options.games = cl.games;
  options.headless = cl.headless || cl.noRender;
  return std::nullopt;
}

bool Wanted(const RunOptions& options) {
  return options.script || !options.dumpPath.empty() || options.games > 0 ||
         (options.autoplay && options.headless);
}

bool SteppedRun(const RunOptions& options, const engine::Window* window) {
  return Wanted(options) && (options.script || options.headless || !window);
}

Session::Session(engine::App& app, engine::Window* window, const game_scene::GameScene& scene,
                 RunOptions options)
    : app_(app),
      window_(window),
      options_(std::move(options)),
      game_(scene),
      // Beside a script the built-in player starts at most --games games, and the script says
      // when the run ends: the last game's end window stays for it to look at.
      watch_(app, game_, options_.autoplay && options_.script ? 0 : options_.games) {
  app_.AddSystem(&watch_);
}

Session::~Session() {
  app_.RemoveSystem(&watch_);
}

std::string Session::DataFolder() const {
  // The game's own folder, which main chose (the one given, or the player's own).
  engine::DataFolder* folder = engine::DataFolder::TryCurrent();
  return folder ? folder->Path() : options_.dataDir;
}

int Session::Run() {
  RunContext context;
  context.app = &app_;
  context.window = window_;
  context.game = &game_;
  context.watch = &watch_;
  context.dump = {&app_, &game_, DataFolder()};
  context.frameLimit = options_.frames;
  RunOutcome outcome;
  if (SteppedRun(options_, window_)) {
    StepRunner runner(context);
    if (options_.script)
      outcome = runner.Run(*options_.script);
    else
      while (runner.Frame()) {
      }
  } else {
    // A person plays in the window: real time and the real clock, until the game limit or the
    // window closes.
    app_.Run(options_.frames);
  }
  if (!options_.dumpPath.empty()) finalState_ = MakeStateDump(context.dump);
  if (outcome.Failed()) {
    std::fprintf(stderr, "bankshot: %s\n", outcome.failure.c_str());
    return 3;
  }
  return 0;
}

int Session::Finish() {
  if (!finalState_) return 0;
  (*finalState_)["files"] = DataFolderNames(DataFolder());
  const std::string problem = WriteJsonFile(*finalState_, options_.dumpPath);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "bankshot: the state dump: %s\n", problem.c_str());
  return 1;
}

}  // namespace automation
