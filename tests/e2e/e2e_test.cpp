// The game played end to end through its automation interface: each test runs the real binary
// on a script (from this folder, or built here from the dumped layout), in a fresh data folder,
// and checks the state dump it leaves.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

using nlohmann::json;

// A step that cannot be done ends the run with its number and text, and the final dump is still
// written: what the game looked like when the script went wrong.
TEST(EndToEnd, AStepThatCannotBeDoneStopsTheRunAndStillDumps) {
  e2e::TempFolder data;
  const json steps = json::parse(R"([{"frames": 2}, {"press": "NoSuchButton"}, {"frames": 500}])");
  const e2e::RunResult run = e2e::RunScript(steps, data.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find(R"(step 2 {"press":"NoSuchButton"}: no button named 'NoSuchButton')"),
            std::string::npos)
      << run.errors;
  ASSERT_TRUE(run.dump.is_object()) << run.errors;
  EXPECT_LT(run.dump["frame"].get<int>(), 10);  // the frames after the failed step never ran
}

}  // namespace
