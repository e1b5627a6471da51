// The automation's screenshot step, drawn for real in the offscreen window.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

using json = nlohmann::ordered_json;

// Drawn for real in the offscreen window: the screenshot step writes the frame just drawn;
// without drawing it is a step that cannot be done.
TEST(EndToEndDrawn, TheScreenshotStepWritesTheDrawnFrameAndIsRefusedWithoutDrawing) {
  e2e::TempFolder data;
  const std::string shot = data.File("intro.png");
  json steps = e2e::LoadScript("open_intro.json");
  steps.push_back({{"screenshot", shot}});
  const e2e::RunResult drawn = e2e::RunScript(steps, data.Path(), 1, {}, /*draw=*/true);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;
  std::ifstream png(shot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  const e2e::RunResult refused = e2e::RunScript(steps, data.Path());
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_NE(refused.errors.find("screenshots need drawing"), std::string::npos) << refused.errors;
}

}  // namespace
