// The game's screens on every phone profile (the intro, a ball in flight over a line), drawn for
// real (offscreen GL) from a fixed seed and clock, compared with the stored references in images/
// (see golden_image.h for the tolerance, the refresh and the images a failure leaves behind).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/device_profile.h"
#include "engine/render/frame_capture.h"
#include "tests/golden/golden_image.h"
#include "tests/src/game/game_test_scene.h"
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

// A played game from the same seed: the first round's ball rising off a line drawn while the
// hoop slides in.
class GoldenGame : public game_test::GameTestScene {
 public:
  explicit GoldenGame(const std::string& device) : GameTestScene(device, 1, true) {
    MySavedData::Instance()->InstructionsShownOnce = true;
    MySavedData::Instance()->BestScore = 1;
    Step(25);
    MySavedData::Instance()->InstructionsShown = true;
    Press(g.ui.playButton);
  }
};

TEST_P(GoldenScreens, BallInFlightOverALine) {
  GoldenGame s(GetParam());
  ASSERT_TRUE(s.Window());
  s.DrawLine({2.1f, 9.7f}, {5.9f, 8.3f});
  ASSERT_TRUE(s.UntilThrown());
  ASSERT_TRUE(s.Until([&] { return s.BallAt().y > 2; }, 1));
  const std::string problem = golden::Check(GetParam() + "-flight", Shot());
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
