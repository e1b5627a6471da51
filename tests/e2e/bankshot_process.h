#pragma once
// Runs the game binary headless on a script, in a fresh data folder, and reads back what it
// left: the exit code, what it said on stderr, the final state dump.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace e2e {

using test_support::TempFolder;

struct RunResult {
  int exitCode = -1;
  std::string errors;           // stderr
  std::string output;           // stdout
  nlohmann::ordered_json dump;  // the final state; null when none was written
  // The dumps the script's own steps wrote, by file name (relative names land in the run folder).
  std::map<std::string, nlohmann::ordered_json> dumps;

  // A dump the script wrote; fails the test (and reads as null) when there is none.
  const nlohmann::ordered_json& Dump(const std::string& name) const;
};

// How the binary's process differs from the test's own.
struct ProcessOptions {
  // Changes to the test's own environment: "NAME=value" sets a variable, a bare "NAME" removes it.
  std::vector<std::string> environment;
  // The largest file it may write, in bytes (0: no limit): a full disk, as it meets a writer.
  long fileSizeLimit = 0;
  // A run that hangs is killed after this long and reads as killed (exit code 128 + 9), so a
  // test of a hang fails instead of waiting for ever.
  int killAfterSeconds = 300;
};

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Two scripts' steps, one after the other.
nlohmann::ordered_json Join(nlohmann::ordered_json a, const nlohmann::ordered_json& b);

// A script file of this folder's scripts, read as JSON steps.
nlohmann::ordered_json LoadScript(const std::string& name);

// Runs `bankshot --headless --no-render --seed SEED --data-dir DATA --script S --dump-state D`
// with extra arguments (with draw, the offscreen window draws: no --no-render); the script is
// written to a file in the run folder first. The data folder is kept, so a later run can go on
// with the record this one saved.
RunResult RunScript(const nlohmann::ordered_json& steps, const std::string& dataDir,
                    unsigned seed = 1, const std::vector<std::string>& extra = {},
                    bool draw = false, const ProcessOptions& process = {});

// Runs the binary with exactly these arguments (no script added), in workFolder.
RunResult RunBinary(const std::vector<std::string>& args, const std::string& workFolder,
                    const ProcessOptions& process = {});
// The same with only the environment changed.
RunResult RunBinary(const std::vector<std::string>& args, const std::string& workFolder,
                    const std::vector<std::string>& environment);

}  // namespace e2e
