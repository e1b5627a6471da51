// The automation's flags on the command line: taken when they can work, refused when they could
// only pretend to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_line_args.h"

#include "src/app/command_line.h"

namespace {

using test_support::ParseArgs;

TEST(AutomationFlags, ScriptDumpAndGamesAreTaken) {
  const auto parsed = ParseArgs({"--headless", "--no-render", "--script", "s.json", "--dump-state",
                                 "out.json", "--games", "2"});
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  EXPECT_EQ(parsed.options.script, "s.json");
  EXPECT_EQ(parsed.options.dumpState, "out.json");
  EXPECT_EQ(parsed.options.games, 2);
  // The built-in player draws the lines while the script waits and looks.
  const auto beside = ParseArgs({"--headless", "--autoplay", "--script", "s.json", "--games", "1"});
  ASSERT_FALSE(beside.exitCode) << beside.message;
  EXPECT_TRUE(beside.options.autoplay);
  EXPECT_EQ(beside.options.script, "s.json");
}

TEST(AutomationFlags, RefusesWhatCouldOnlyPretend) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--max-score", "5"}, "--max-score: only the built-in player"},
      {{"--autoplay", "--max-score", "0"}, "--max-score"},
      {{"--quiet"}, "--quiet: only --autoplay runs"},
      // Nobody would play those games, so the run could never end by them.
      {{"--headless", "--games", "3"}, "--games: nobody plays a headless run without a script"},
      {{"--no-render", "--games", "1"}, "--games: nobody plays"},
      {{"--dump-state", "/nonexistent-folder/out.json"}, "cannot write the state dump"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseArgs(c.args);
    ASSERT_TRUE(parsed.exitCode) << c.args.front();
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;
  }
}

}  // namespace
