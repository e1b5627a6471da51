// Replays: a recorded game plays back to the same state, frame for frame; a recording the game
// no longer follows says at which frame it went another way; a file that is not a recording of
// this version is refused with the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/bankshot_process.h"

namespace {
namespace fs = std::filesystem;

const fs::path kReplays = fs::path(BANKSHOT_E2E_SCRIPTS).parent_path() / "replays";

// Replays a file headless and returns the run and its final dump.
e2e::RunResult Replay(const std::string& file, const e2e::TempFolder& work) {
  e2e::RunResult run = e2e::RunBinary(
      {"--headless", "--no-render", "--replay", file, "--dump-state", work.File("dump.json")},
      work.Path());
  run.dump = nlohmann::json::parse(e2e::ReadFile(work.File("dump.json")), nullptr, false);
  return run;
}

// The kept recordings (tools/record_replays.sh makes them again after a change to the game).
TEST(Replays, EveryKeptRecordingReplaysToItsStoredHash) {
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = ".replay.json";
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
      continue;
    const fs::path hashFile = kReplays / (name.substr(0, name.size() - suffix.size()) + ".hash");
    std::string expected = e2e::ReadFile(hashFile);
    expected.erase(expected.find_last_not_of(" \n") + 1);
    e2e::TempFolder work;
    const e2e::RunResult run = Replay(entry.path().string(), work);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.errors;
    ASSERT_TRUE(run.dump.is_object()) << name;
    EXPECT_EQ(run.dump["hash"], expected) << name;
    ++replayed;
  }
  EXPECT_GE(replayed, 3);
}

// A run recorded by this build replays to the hash it ended on; the same recording with one
// stroke drawn elsewhere goes another way, and the replay names the frame.
TEST(Replays, ARecordingReplaysToItsEndAndAChangedOneSaysWhereItWentAnotherWay) {
  e2e::TempFolder work;
  const std::string file = work.File("game.replay.json");
  const e2e::RunResult recorded = e2e::RunBinary(
      {"--headless", "--no-render", "--autoplay", "--quiet", "--games", "1", "--max-score", "6",
       "--seed", "9", "--device", "iphone-se", "--data-dir", work.File("data"), "--record", file,
       "--dump-state", work.File("recorded.json")},
      work.Path());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
  const nlohmann::json recordedDump =
      nlohmann::json::parse(e2e::ReadFile(work.File("recorded.json")));

  e2e::TempFolder again;
  const e2e::RunResult replayed = Replay(file, again);
  EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
  EXPECT_EQ(replayed.dump["hash"], recordedDump["hash"]);
  EXPECT_EQ(replayed.dump["frame"], recordedDump["frame"]);
  EXPECT_EQ(replayed.dump["score"], recordedDump["score"]);

  // The last stroke's end, moved: the ball bounces elsewhere from the frame it meets the line.
  nlohmann::json recording = nlohmann::json::parse(e2e::ReadFile(file));
  nlohmann::json& touches = recording["touches"];
  size_t up = touches.size();
  for (size_t i = 0; i < touches.size(); ++i)
    if (touches[i][1] == "up" && touches[i][2] == 11) up = i;  // the drawing finger
  ASSERT_LT(up, touches.size());
  for (size_t i : {up - 1, up}) touches[i][3] = touches[i][3].get<double>() + 80;
  const std::string changed = work.File("changed.replay.json");
  std::ofstream(changed) << recording.dump();
  e2e::TempFolder third;
  const e2e::RunResult diverged = Replay(changed, third);
  EXPECT_EQ(diverged.exitCode, 4);
  EXPECT_NE(diverged.errors.find("the replay went another way at frame "), std::string::npos)
      << diverged.errors;
}

// A replay passes only when it played every recorded frame and compared every checkpoint: one cut
// short, or with its final hash placed after its end, has shown nothing and fails.
TEST(Replays, AReplayThatComparedFewerCheckpointsThanRecordedFails) {
  const nlohmann::json recording =
      nlohmann::json::parse(e2e::ReadFile(kReplays / "first-games-iphone-x.replay.json"));
  const size_t checkpoints = recording["checkpoints"].size();
  uint64_t frames = 0;
  for (const auto& run : recording["frames"]) frames += run[0].get<uint64_t>();
  nlohmann::json cut = recording;
  cut["frames"] = nlohmann::json::array({nlohmann::json::array({100, recording["frames"][0][1]})});
  nlohmann::json lateFinal = recording;
  lateFinal["checkpoints"].back()[0] = frames + 50;
  const struct {
    nlohmann::json file;
    std::string says;
  } cases[] = {
      {cut, "compared only 2 of the recording's " + std::to_string(checkpoints) +
                " checkpoints: the next is at frame 150, past the recording's end"},
      {lateFinal, "compared only " + std::to_string(checkpoints - 1) + " of the recording's " +
                      std::to_string(checkpoints) + " checkpoints: the next is at frame " +
                      std::to_string(frames + 50) + ", past the recording's end"},
  };
  for (const auto& c : cases) {
    e2e::TempFolder work;
    std::ofstream(work.File("changed.replay.json")) << c.file.dump();
    const e2e::RunResult run = Replay(work.File("changed.replay.json"), work);
    EXPECT_EQ(run.exitCode, 4) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
  }
}

TEST(Replays, WhatIsNotARecordingOfThisVersionIsRefusedWithTheReason) {
  e2e::TempFolder work;
  const nlohmann::json recording =
      nlohmann::json::parse(e2e::ReadFile(kReplays / "first-games-iphone-x.replay.json"));
  nlohmann::json older = recording;
  older["version"] = 0;
  nlohmann::json noTouches = recording;
  noTouches.erase("touches");
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "is not a replay: the file is not a JSON object"},
      {"[1, 2]", "is not a replay: the file is not a JSON object"},
      {R"({"format": "something-else", "version": 1})", "its \"format\" is not"},
      {older.dump(), "a replay of format version 0; this build plays version 1 only"},
      {noTouches.dump(), "is not a replay"},
  };
  for (const auto& c : cases) {
    const std::string file = work.File("case.json");
    std::ofstream(file) << c.text;
    const e2e::RunResult run =
        e2e::RunBinary({"--headless", "--no-render", "--replay", file}, work.Path());
    EXPECT_EQ(run.exitCode, 2) << c.text;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  }
  const e2e::RunResult missing = e2e::RunBinary(
      {"--headless", "--no-render", "--replay", work.File("nothing.json")}, work.Path());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("cannot read the replay"), std::string::npos) << missing.errors;
}

}  // namespace
