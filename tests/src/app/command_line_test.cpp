/*
 * Feeds argument lists to ParseArgs and checks the two ways a parse can end: with options to run
 * on, or with an exit code and a message. An exit code of 0 marks a request answered at once, such
 * as --help, and 2 marks a refusal. The tests therefore look at the exit code before they read the
 * options or the message. The path tests work in a temporary folder, and the last of them asks
 * app::OutputPathProblem directly.
 */
#include "src/app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_line_args.h"
#include "tests/support/temp_folder.h"

#include "engine/render/device_profile.h"

namespace {

using test_support::ParseArgs;

TEST(CommandLine, ReadsWhatItIsGiven) {
  // 4294967295 is 2^32 - 1, the largest seed accepted, and 1x1 is the smallest window. The refusal
  // table below takes the values just outside: 4294967296 and a width of 0.
  const auto parsed =
      ParseArgs({"--headless", "--frames", "60", "--seed", "4294967295", "--device", "moto-e",
                 "--window-size", "1x1", "--ads", "nofill", "--leaderboard", "offline"});
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  const app::CommandLine& cl = parsed.options;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 60);
  EXPECT_EQ(cl.seed, 4294967295u);
  EXPECT_EQ(cl.device, engine::FindDeviceProfile("moto-e"));
  EXPECT_EQ(cl.windowWidth, 1);
  EXPECT_EQ(cl.windowHeight, 1);
  EXPECT_EQ(cl.ads, "nofill");
  EXPECT_EQ(cl.leaderboard, "offline");

  const auto defaults = ParseArgs({});
  ASSERT_FALSE(defaults.exitCode);
  EXPECT_EQ(defaults.options.frames, 0);
  EXPECT_FALSE(defaults.options.seed);
  EXPECT_EQ(defaults.options.device, nullptr);
  EXPECT_EQ(defaults.options.ads, "fill");
  EXPECT_EQ(defaults.options.leaderboard, "ok");
}

TEST(CommandLine, RefusesBadValuesWithTheRule) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The two --max-score rows carry --autoplay because the flag is refused for another reason
  // without it, and the range rule would not be reached. Their values sit just outside the range:
  // 0 is one below the least, and 2147483648 is one above the largest 32-bit int.
  const std::vector<Case> cases = {
      {{"--frames", "-1"}, "a whole number of 0 or more, not '-1'"},
      {{"--frames", "abc"}, "a whole number of 0 or more, not 'abc'"},
      {{"--frames", "1.5"}, "a whole number of 0 or more"},
      {{"--games", "-3"}, "a whole number of 0 or more"},
      {{"--seed", "4294967296"}, "from 0 to 4294967295"},
      {{"--autoplay", "--max-score", "0"}, "a whole number from 1 to 2147483647, not '0'"},
      {{"--autoplay", "--max-score", "2147483648"}, "a whole number from 1 to 2147483647"},
      {{"--device", ""}, "no device profile named ''"},
      {{"--device", "nokia"}, "no device profile named 'nokia'"},
      {{"--window-size", "0x960"}, "WIDTHxHEIGHT"},
      {{"--window-size", "wide"}, "WIDTHxHEIGHT"},
      {{"--screenshot", "a.png", "--no-render"}, "drop --no-render"},
      {{"--ads", "always"}, "--ads"},
      {{"--leaderboard", "maybe"}, "--leaderboard"},
      {{"--bogus"}, "--help lists the options"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseArgs(c.args);
    ASSERT_TRUE(parsed.exitCode) << c.args[0];
    EXPECT_EQ(*parsed.exitCode, 2) << c.args[0];
    EXPECT_NE(parsed.message.find(c.says), std::string::npos) << parsed.message;
    // CLI11's own range check printed the limits of a double.
    EXPECT_LT(parsed.message.size(), 120u) << parsed.message;
  }
}

// Both flags set an exit code although nothing went wrong, so a caller has to ask whether the code
// is present, not whether it is non-zero, before it starts the game.
TEST(CommandLine, HelpAndDeviceListEndTheRunWithoutAnError) {
  const auto help = ParseArgs({"--help"});
  ASSERT_TRUE(help.exitCode);
  EXPECT_EQ(*help.exitCode, 0);
  EXPECT_NE(help.message.find("0 (default) is no limit"), std::string::npos) << help.message;
  const auto list = ParseArgs({"--list-devices"});
  ASSERT_TRUE(list.exitCode);
  EXPECT_EQ(*list.exitCode, 0);
  EXPECT_NE(list.message.find("iphone-se"), std::string::npos);
}

// GoogleTest builds a new fixture for each test, so each gets its own folder. It calls TearDown
// before it destroys the fixture, so the permissions are back before temp_ goes.
class ScreenshotPath : public ::testing::Test {
 protected:
  // A test may take the folder's permissions away; they come back so it can be removed.
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }
  test_support::TempFolder temp_{"shot"};
  // Declared after temp_, because members are initialised in declaration order and this one reads
  // temp_'s path.
  std::filesystem::path dir_ = temp_.Path();
};

TEST_F(ScreenshotPath, SaysWhyBeforeAnyFrameIsSpent) {
  std::filesystem::create_directories(dir_ / "folder.png");
  struct Case {
    std::string path;
    std::string says;
  };
  const std::vector<Case> cases = {
      {In("missing/shot.png"), "does not exist"},
      {In("folder.png"), "is a folder"},
      {"", "no file name"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseArgs({"--screenshot", c.path});
    ASSERT_TRUE(parsed.exitCode) << c.path;
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(c.says), std::string::npos) << parsed.message;
  }
  // A device where a file should be: every output flag refuses it before the run, rather than
  // replace it (as root, the system's own device node) when the run ends.
  for (const char* flag : {"--screenshot", "--dump-state", "--record"}) {
    // /dev/full can be opened for writing and fails only once data is written, so trying to open
    // it would not show the problem; the file's type has to be looked at.
    const auto parsed = ParseArgs({flag, "/dev/full"});
    ASSERT_TRUE(parsed.exitCode) << flag;
    EXPECT_EQ(*parsed.exitCode, 2) << flag;
    EXPECT_NE(parsed.message.find("/dev/full is a character device, not a regular file"),
              std::string::npos)
        << parsed.message;
  }
  // A path that can be written is accepted, and the check leaves no file behind.
  EXPECT_FALSE(ParseArgs({"--screenshot", In("shot.png")}).exitCode);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "shot.png"));
}

TEST_F(ScreenshotPath, NamesAMissingPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  { std::ofstream(dir_ / "kept.png") << "old"; }
  // The folder is still writable here, so the refusal can come only from the file's own mode.
  std::filesystem::permissions(dir_ / "kept.png", std::filesystem::perms::owner_read);
  EXPECT_NE(app::OutputPathProblem(In("kept.png")).find("no permission to overwrite"),
            std::string::npos);
  // Execute permission stays so that names in the folder can still be looked up; what is taken
  // away is the right to create entries.
  std::filesystem::permissions(
      dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_NE(app::OutputPathProblem(In("new.png")).find("no permission to write in the folder"),
            std::string::npos);
}

}  // namespace
