// A new user's first run of the binary: what the terminal says on a machine without sound, and
// the player record where the README says it is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

TEST(FirstRun, NoSoundDeviceIsOneWarningOnTheTerminal) {
  e2e::TempFolder work;
  // An audio driver that does not exist stands for a machine with no sound card.
  const e2e::RunResult run = e2e::RunBinary(
      {"--headless", "--no-render", "--frames", "5", "--data-dir", work.File("data")}, work.Path(),
      {"SDL_AUDIODRIVER=no-such-driver"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> said = LinesWith(run.errors, "Sound is off");
  ASSERT_EQ(said.size(), 1u) << "stderr:\n" << run.errors;
  EXPECT_EQ(said[0].rfind("[warning] Sound is off: no audio device", 0), 0u) << said[0];
}

TEST(FirstRun, TheRecordIsKeptWhereTheReadmeSays) {
  std::ifstream in(std::string(BANKSHOT_SOURCE_DIR) + "/README.md");
  std::ostringstream readme;
  readme << in.rdbuf();
  std::smatch place;
  const std::string text = readme.str();
  ASSERT_TRUE(std::regex_search(text, place, std::regex("`~/([^`]*/gamesavedata\\.json)`")))
      << "the README does not say where the player record is kept";

  e2e::TempFolder home;
  const e2e::RunResult run = e2e::RunBinary({"--headless", "--no-render", "--frames", "5"},
                                            home.Path(), {"HOME=" + home.Path(), "XDG_DATA_HOME"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(home.File(place[1].str())))
      << "no record at ~/" << place[1] << " after a first run";
}

}  // namespace
