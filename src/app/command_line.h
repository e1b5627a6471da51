#pragma once
// The game's command line: what the player asked for, checked before anything starts, so a
// mistake costs no frames and gets one clear sentence.

#include <optional>
#include <string>

namespace engine {
struct DeviceProfile;
}

namespace app {

struct CommandLine {
  bool headless = false;
  bool noRender = false;
  long frames = 0;  // 0: no limit
  long games = 0;   // 0: no limit
  std::optional<unsigned> seed;
  std::string dataDir;
  const engine::DeviceProfile* device = nullptr;
  int windowWidth = 0, windowHeight = 0;  // 0: the window's default size
  std::string screenshot;
  bool autoplay = false;  // the built-in player draws the lines
  int maxScore = 60;      // --max-score: an autoplay game is let go at this score
  bool quiet = false;     // no progress line for autoplay runs
  std::string record;     // --record: the run's inputs go to this file
  std::string replay;     // --replay: plays this recording back
  std::string script;     // --script: the automation steps to run
  std::string dumpState;  // --dump-state: where the final state dump goes
  // What the stand-in services answer: "fill", "nofill" or "off"; "ok", "fail" or "offline".
  std::string ads = "fill";
  std::string leaderboard = "ok";
  bool verbose = false;  // information lines reach the terminal too
};

// Either options to run with, or a reason to stop at once: exitCode 0 with text for stdout
// (--help, --list-devices), or non-zero with an error message for stderr.
struct ParsedCommandLine {
  CommandLine options;
  std::optional<int> exitCode;
  std::string message;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Why an output file (screenshot, dump, recording) cannot be written at path (missing folder, no
// permission, a folder, a device or a link to nothing in the way), or empty when it can be as far
// as can be told before writing. Opens nothing, so a pipe in the way cannot hold the start up.
std::string OutputPathProblem(const std::string& path);

}  // namespace app
