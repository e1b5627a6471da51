// The game's screens on every phone profile, drawn for real (offscreen GL) from a fixed seed and
// clock, compared with the stored references in images/ (see golden_image.h for the tolerance,
// the refresh and the images a failure leaves behind).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/device_profile.h"
#include "engine/render/frame_capture.h"
#include "tests/src/golden/golden_image.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kScale = 4;
// Long enough for the intro's slide-in and fade to finish.
constexpr int kSettleFrames = 40;

std::vector<std::string> DeviceNames() {
  std::vector<std::string> names;
  for (const engine::DeviceProfile& p : engine::DeviceProfiles()) names.push_back(p.name);
  return names;
}

golden::Image Shot() {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  EXPECT_TRUE(engine::CaptureFrame(rgb, w, h));
  return golden::Downscale(rgb, w, h, kScale);
}

class GoldenScreens : public testing::TestWithParam<std::string> {};

TEST_P(GoldenScreens, Intro) {
  test_support::GameHarness game({.draw = true, .device = GetParam()});
  ASSERT_NE(game.window(), nullptr);
  game.Step(kSettleFrames);
  const std::string problem = golden::Check(GetParam() + "-intro", Shot());
  EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Devices, GoldenScreens, testing::ValuesIn(DeviceNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
