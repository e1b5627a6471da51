// Files and flags from outside, through the real binary: input that is too deep, endless or not
// a file is refused with a short message instead of a crash or a hang; what the game writes goes
// only to files (or through links to them) it may replace; a failure to write ends the run with a
// failure.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/bankshot_process.h"
#include "tests/support/output_target.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// What a hang test waits at most before it reads the run as hung.
constexpr int kHung = 60;

TEST(EndToEndFiles, InputTooDeepOrEndlessIsRefusedWithAShortMessage) {
  e2e::TempFolder work;
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  std::ofstream(work.File("deep.json")) << deep;
  std::ofstream(work.File("deep-version.json"))
      << R"({"format": "bankshot-replay", "version": )" + deep + "}";
  const struct {
    const char* flag;
    std::string file;
    int exitCode;
    const char* says;
  } cases[] = {
      {"--script", work.File("deep.json"), 3, "deeper than 64 levels"},
      {"--replay", work.File("deep.json"), 2, "deeper than 64 levels"},
      {"--replay", work.File("deep-version.json"), 2, "deeper than 64 levels"},
      {"--script", "/dev/zero", 2, "gives more than the 16777216 bytes"},
      {"--replay", "/dev/zero", 2, "gives more than the 67108864 bytes"},
  };
  for (const auto& c : cases) {
    e2e::ProcessOptions process;
    process.killAfterSeconds = kHung;
    const e2e::RunResult run =
        e2e::RunBinary({"--headless", "--no-render", c.flag, c.file}, work.Path(), process);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.flag << " " << c.file << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors.substr(0, 400);
    EXPECT_LT(run.errors.size(), 600u) << run.errors.substr(0, 400);
  }
}

// A pipe at the record's path: the record says it cannot be read, keeps it aside and plays on.
TEST(EndToEndFiles, APipeAtTheRecordsPathHoldsNothingUp) {
  e2e::TempFolder work;
  const fs::path data = work.File("data");
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "gamesavedata.json").c_str(), 0644), 0);
  e2e::ProcessOptions process;
  process.killAfterSeconds = kHung;
  const e2e::RunResult run =
      e2e::RunBinary({"--headless", "--no-render", "--frames", "10", "--data-dir", data.string()},
                     work.Path(), process);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("is a pipe, not a regular file"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::is_regular_file(data / "gamesavedata.json"));  // the quit's save
}

// Empty means unset: without a display the game says so and stops, instead of playing in no
// window for ever.
TEST(EndToEndFiles, AnEmptyVideoDriverIsLikeNoneAtAll) {
  e2e::TempFolder work;
  for (const char* driver : {"SDL_VIDEODRIVER", "SDL_VIDEODRIVER="}) {
    e2e::ProcessOptions process;
    process.killAfterSeconds = kHung;
    process.environment = {driver, "DISPLAY", "WAYLAND_DISPLAY"};
    const e2e::RunResult run =
        e2e::RunBinary({"--frames", "30", "--data-dir", work.File("data")}, work.Path(), process);
    EXPECT_EQ(run.exitCode, 3) << driver << ": " << run.errors;
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
  }
}

// The dump and the recording are written like the record: a file is replaced, a link to one is
// written through, and nothing else is touched, a link planted for the old temporary name
// included.
TEST(EndToEndFiles, OutputGoesOnlyToFilesOrThroughLinksToThem) {
  using At = test_support::OutputTarget;
  const struct {
    At at;
    int exitCode;
    const char* says;
  } targets[] = {
      {At::LinkToFile, 0, ""},
      {At::LinkToNothing, 2, "is a symbolic link to nothing"},
      {At::Pipe, 2, "is a pipe, not a regular file"},
      {At::Folder, 2, "is a folder, not a regular file"},
      {At::PlantedPart, 0, ""},
  };
  for (const char* flag : {"--dump-state", "--record"}) {
    for (const auto& t : targets) {
      e2e::TempFolder work;
      const fs::path out = work.File("out.json"), real = work.File("real.json"),
                     victim = work.File("victim.txt");
      std::ofstream(victim) << "not yours";
      test_support::PlantOutputTarget(t.at, out, t.at == At::PlantedPart ? victim : real);
      const fs::file_type before = fs::symlink_status(out).type();
      e2e::ProcessOptions process;
      process.killAfterSeconds = kHung;
      const e2e::RunResult run =
          e2e::RunBinary({"--headless", "--no-render", "--frames", "20", "--data-dir",
                          work.File("data"), flag, out.string()},
                         work.Path(), process);
      const std::string what = std::string(flag) + " case " + std::to_string(int(t.at));
      EXPECT_EQ(run.exitCode, t.exitCode) << what << ": " << run.errors;
      EXPECT_NE(run.errors.find(t.says), std::string::npos) << what << ": " << run.errors;
      EXPECT_EQ(e2e::ReadFile(victim), "not yours") << what;
      if (t.at != At::PlantedPart) {
        EXPECT_EQ(fs::symlink_status(out).type(), before) << what;
      }
      const fs::path written = t.at == At::LinkToFile ? real : out;
      if (t.exitCode == 0) {
        EXPECT_TRUE(json::parse(e2e::ReadFile(written), nullptr, false).is_object()) << what;
      }
      if (t.at == At::LinkToNothing) {
        EXPECT_FALSE(fs::exists(real)) << what;
      }
      for (const auto& e : fs::directory_iterator(work.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << what;
    }
  }
}

// A data folder that cannot be one is refused at the start; a record that is a link the player
// made is written through; one that leads nowhere is not followed out of the folder, and the
// quit that could not save ends with a failure.
TEST(EndToEndFiles, TheDataFolderAndLinksInIt) {
  e2e::TempFolder work;
  std::ofstream(work.File("a-file")) << "x";
  const e2e::RunResult notAFolder = e2e::RunBinary(
      {"--headless", "--no-render", "--frames", "5", "--data-dir", work.File("a-file")},
      work.Path());
  EXPECT_EQ(notAFolder.exitCode, 2) << notAFolder.errors;
  EXPECT_NE(notAFolder.errors.find("--data-dir: '" + work.File("a-file") + "' is not a folder"),
            std::string::npos)
      << notAFolder.errors;
  EXPECT_EQ(notAFolder.errors.find("error"), std::string::npos) << "one sentence, not four";

  const json quit =
      json::parse(R"([{"until": "state:Intro", "timeout": 2}, {"wait": 0.2}, {"quit": true}])");
  // Linked by the player to a file elsewhere: read from there and saved back there.
  const fs::path linked = work.File("linked"), kept = work.File("kept-record.json");
  fs::create_directories(linked);
  std::ofstream(kept) << R"({"BestScore":41,"Gems":7})";
  fs::create_symlink(kept, linked / "gamesavedata.json");
  const e2e::RunResult throughLink = e2e::RunScript(quit, linked.string());
  EXPECT_EQ(throughLink.exitCode, 0) << throughLink.errors;
  EXPECT_TRUE(fs::is_symlink(linked / "gamesavedata.json"));
  const json saved = json::parse(e2e::ReadFile(kept), nullptr, false);
  EXPECT_EQ(saved["BestScore"], 41) << e2e::ReadFile(kept);
  EXPECT_EQ(saved.size(), 8u) << e2e::ReadFile(kept);

  // A link to nothing, as if planted: nothing is made where it points, and the run fails.
  const fs::path planted = work.File("planted"), outside = work.File("outside.json");
  fs::create_directories(planted);
  fs::create_symlink(outside, planted / "gamesavedata.json");
  const e2e::RunResult dangling = e2e::RunScript(quit, planted.string());
  EXPECT_EQ(dangling.exitCode, 1) << dangling.errors;
  EXPECT_NE(dangling.errors.find("The player record could not be saved"), std::string::npos)
      << dangling.errors;
  EXPECT_NE(dangling.errors.find("no earlier one is kept"), std::string::npos) << dangling.errors;
  EXPECT_FALSE(fs::exists(outside));
  // A replay into that folder is refused before it writes the recorded record through the link.
  const std::string recording = (fs::path(BANKSHOT_E2E_SCRIPTS).parent_path() / "replays" /
                                 "first-games-iphone-x.replay.json")
                                    .string();
  const e2e::RunResult replayed = e2e::RunBinary(
      {"--headless", "--no-render", "--replay", recording, "--data-dir", planted.string()},
      work.Path());
  EXPECT_EQ(replayed.exitCode, 2) << replayed.errors;
  EXPECT_NE(replayed.errors.find("holds a gamesavedata.json"), std::string::npos)
      << replayed.errors;
  EXPECT_FALSE(fs::exists(outside));
}

// A step's dump into a folder says why, not "Success".
TEST(EndToEndFiles, ADumpIntoAFolderSaysWhy) {
  e2e::TempFolder data, folder;
  const e2e::RunResult run = e2e::RunScript(json::array({{{"dump", folder.Path()}}}), data.Path());
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_NE(run.errors.find("is a folder, not a regular file"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Success"), std::string::npos) << run.errors;
}

// Without a home there is no data folder, and then nothing is written anywhere: not the record,
// not a share's picture, not the leaderboard, not in the working folder.
TEST(EndToEndFiles, WithoutAHomeNothingIsWritten) {
  e2e::TempFolder work;
  std::ofstream(work.File("script.json")) << R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"press": "ShareButton"},
      {"wait": 0.2},
      {"press": "PlayButton"},
      {"until": "instructions:Showing", "timeout": 6},
      {"finger_down": [-7, -12]},
      {"finger_move": [-6, -12]},
      {"finger_up": true},
      {"until": "state:End", "timeout": 8},
      {"quit": true}])";
  const fs::path cwd = work.File("cwd");
  fs::create_directories(cwd);
  e2e::ProcessOptions process;
  process.environment = {"HOME", "XDG_DATA_HOME"};
  const e2e::RunResult run = e2e::RunBinary(
      {"--headless", "--seed", "1", "--script", work.File("script.json")}, cwd.string(), process);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("progress will not be kept"), std::string::npos) << run.errors;
  for (const auto& e : fs::directory_iterator(cwd)) {
    const std::string name = e.path().filename().string();
    if (name != "stdout.txt" && name != "stderr.txt") ADD_FAILURE() << "written: " << name;
  }
}

}  // namespace
