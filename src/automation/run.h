#pragma once
// The automation's entry: main hands the built app over when a run is scripted, dumps its state
// or counts games, and comes back for the final dump once the app has shut down.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/app.h"
#include "engine/render/window.h"
#include "src/app/command_line.h"
#include "src/automation/game_view.h"
#include "src/automation/game_watch.h"
#include "src/automation/script.h"
#include "src/automation/state_dump.h"
#include "src/scene/game_scene.h"

namespace automation {

struct RunOptions {
  std::optional<Script> script;
  std::string dumpPath;  // --dump-state: written at exit, after a failed step too
  std::string dataDir;
  long frames = 0;  // 0: no limit
  long games = 0;   // 0: no limit
  bool headless = false;
};

// The run the command line asks for, its script read whole before anything starts, so a mistake
// in it costs no start-up. Returns the exit code to stop with when the script cannot be used (the
// reason is on stderr): 2 when the file cannot be opened, 3 when a step is bad.
std::optional<int> ReadRunOptions(const app::CommandLine& commandLine, RunOptions& options);

// Whether main must hand over at all: plain play keeps the real-time loop of its own.
bool Wanted(const RunOptions& options);

// Whether the run goes frame by frame at the fixed step (scripts, headless runs) rather than in
// real time in a window. Such a run waits for the phone's services before each frame, so their
// answers are best given at once.
bool SteppedRun(const RunOptions& options, const engine::Window* window);

class Session {
 public:
  Session(engine::App& app, engine::Window* window, const game_scene::GameScene& scene,
          RunOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs the script (or the frames, or a person's games) and takes the final state. Returns the
  // exit code so far: 0, or 3 when a step could not be done (its message is on stderr).
  int Run();
  // Once the app has shut down: writes the final dump, with the data folder as the app left it
  // (after the quit has saved). Returns 1 when it cannot be written, else 0.
  int Finish();

 private:
  std::string DataFolder() const;

  engine::App& app_;
  engine::Window* window_;
  RunOptions options_;
  GameView game_;
  GameWatch watch_;
  std::optional<nlohmann::ordered_json> finalState_;
};

}  // namespace automation
