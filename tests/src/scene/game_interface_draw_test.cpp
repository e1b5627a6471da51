// The game's screens drawn for real (offscreen GL) over the game scene on three phone profiles,
// written to PNG files for a person to look at; the checks read pixels of the drawn frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/device_profile.h"
#include "engine/render/frame_capture.h"
#include "tests/support/frame_pixel.h"
#include "tests/support/game_harness.h"

namespace {
using test_support::FramePixel;
using namespace engine;

constexpr int kSlideFrames = 25;

class InterfaceScreenshot : public testing::TestWithParam<std::string> {};

// One phone per test: each runs in a process of its own, with one window and one GL context.
TEST_P(InterfaceScreenshot, EveryScreenOverTheGame) {
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR) / "interface";
  std::filesystem::create_directories(dir);
  const DeviceProfile* device = FindDeviceProfile(GetParam());
  ASSERT_NE(device, nullptr);
  test_support::GameHarness game({.draw = true, .device = GetParam()});
  ASSERT_NE(game.window(), nullptr);
  const game_interface::GameInterface& ui = game.scene.ui;
  auto step = [&](int frames) { game.Step(frames); };
  std::vector<uint8_t> intro, end;
  int w = 0, h = 0;
  auto shoot = [&](const char* what, std::vector<uint8_t>& rgb) {
    ASSERT_TRUE(CaptureFrame(rgb, w, h));
    ASSERT_TRUE(WritePng((dir / (GetParam() + "-" + what + ".png")).string(), rgb, w, h));
  };

  step(kSlideFrames);
  shoot("0-intro", intro);
  // Inside the play button, left of its icon: the button's orange.
  const auto play = ui.playButton->Object()->GetComponent<RectTransform>()->ScreenCorners();
  const Vec3 orange = FramePixel(
      intro, w, h, {play[0].x + (play[1].x - play[0].x) * 0.08f, (play[0].y + play[2].y) * 0.5f});
  EXPECT_GT(orange.x, 0.9f) << GetParam();
  EXPECT_LT(orange.z, 0.35f) << GetParam();

  ui.modalIntro->MyClose();
  ui.modalPlaying->MyShowModal();
  ui.scoreText->text = "12";
  ui.swooshText->SetEnabled(true);
  step(kSlideFrames);
  std::vector<uint8_t> playing;
  shoot("1-playing", playing);

  ui.highScore->SetActive(true);
  ui.summaryScoreText->text = "Score\n12\n\nBest\n12";
  ui.modalEnd->MyShowModal();
  step(kSlideFrames);
  shoot("2-end", end);
  // Just inside the card's left edge, half way up: clear of its text and buttons.
  const auto card =
      ui.playAgainButton->Object()->Parent()->GetComponent<RectTransform>()->ScreenCorners();
  EXPECT_GT(FramePixel(end, w, h, {card[0].x + 30, (card[0].y + card[2].y) * 0.5f}).y, 0.9f)
      << GetParam() << ": the card shows";
  const Vec2 corner{4, float(h) * 0.5f};
  EXPECT_NEAR(FramePixel(end, w, h, corner).y, FramePixel(playing, w, h, corner).y * 0.5f, 0.03f)
      << GetParam() << ": the backdrop darkens by half";

  ui.modalEnd->MyClose();
  ui.modalRequestRating->MyShowModal();
  step(kSlideFrames);
  std::vector<uint8_t> rating;
  shoot("3-rating", rating);
}

INSTANTIATE_TEST_SUITE_P(Phones,
                         InterfaceScreenshot,  // The deepest cut-out and home bar, the smallest
                                               // 16:9 phone and the squarest tablet; the layout
                                               // test checks every profile without drawing.
                         testing::Values("iphone-14-pro", "iphone-se", "ipad-9"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           std::erase(n, '-');
                           return n;
                         });

}  // namespace
