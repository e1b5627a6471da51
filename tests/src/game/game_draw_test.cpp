// A game played and drawn for real (offscreen GL) on two phones, written to PNG files for a
// person to look at: the intro, a ball in flight over a drawn line, a swish, a missed ball
// landing and the end window.
// The checks read pixels of the drawn frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/frame_capture.h"
#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using game_test::GameTestScene;

Vec3 Pixel(const std::vector<uint8_t>& rgb, int w, int h, Vec2 at) {
  const int x = int(at.x), y = int(at.y);
  const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
  return Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

class GamePictures : public testing::TestWithParam<std::string> {};

TEST_P(GamePictures, IntroFlightSwishAndEnd) {
  const std::filesystem::path dir(BANKSHOT_SHOT_DIR);
  std::filesystem::create_directories(dir);
  GameTestScene s(GetParam(), 1, true);
  ASSERT_TRUE(s.Window());
  MySavedData::Instance()->InstructionsShownOnce = true;
  MySavedData::Instance()->BestScore = 1;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  auto shoot = [&](const char* what) {
    ASSERT_TRUE(engine::CaptureFrame(rgb, w, h));
    ASSERT_TRUE(engine::WritePng((dir / (GetParam() + "-" + what + ".png")).string(), rgb, w, h));
  };

  s.Step(25);
  MySavedData::Instance()->InstructionsShown = true;
  shoot("0-intro");
  // The start ball's leather shows on the intro: most of a few points about its middle (a seam
  // may turn past one of them).
  const Vec3 startBall = s.g.startBall->GetTransform().Position();
  const Vec2 middle = s.ScreenOf(startBall);
  const float apart = s.ScreenOf(startBall + Vec3(game_scene::kBallRadius / 2, 0, 0)).x - middle.x;
  int leather = 0;
  for (const Vec2 d :
       {Vec2(0, 0), Vec2(apart, 0), Vec2(-apart, 0), Vec2(0, apart), Vec2(0, -apart)}) {
    const Vec3 p = Pixel(rgb, w, h, middle + d);
    if (p.x > p.z + 0.2f) ++leather;
  }
  EXPECT_GE(leather, 3);

  // A shot that scores in the first round: a gentle slope over the ball's column, drawn while
  // the hoop slides into place.
  s.Press(s.g.ui.playButton);
  s.DrawLine({2.1f, 9.7f}, {5.9f, 8.3f});
  ASSERT_TRUE(s.UntilThrown());
  ASSERT_TRUE(s.Until([&] { return s.BallAt().y > 2; }, 1));
  shoot("1-flight");
  // The bar's warm yellow, where it was drawn.
  const Vec3 bar = Pixel(rgb, w, h, s.ScreenOf(s.World({4, 9})));
  EXPECT_GT(bar.x, 0.8f);
  EXPECT_GT(bar.y, 0.6f);
  EXPECT_LT(bar.z, 0.5f);
  ASSERT_TRUE(s.Until([&] { return s.ball->myMadeBasket; }, 3)) << "the shot missed";

  // The second round's ball let fall through the middle of the hoop: a swish.
  ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 2; }, 3));
  ASSERT_TRUE(s.UntilThrown());
  s.ball->GetTransform().SetPosition(s.g.rim->GetTransform().Position() + Vec3(0, 4, 0));
  s.ball->myRigidBody->SetVelocity({0, 0, 0});
  ASSERT_TRUE(s.Until([&] { return s.ball->myMadeBasket; }, 2));
  EXPECT_TRUE(s.ball->myIsSwish);
  s.Step(6);
  shoot("2-swish");

  // The next ball, missed: it comes down onto the court.
  ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 3; }, 3));
  ASSERT_TRUE(s.UntilThrown());
  ASSERT_TRUE(s.Until(
      [&] {
        return s.ball->myRigidBody->Velocity().y < 0 &&
               s.BallAt().y < s.g.court->GetTransform().LocalPosition().y + 3;
      },
      4));
  shoot("3-landing");
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameLoop::MyGameState::End; }, 8));
  s.Step(25);
  shoot("4-end");
}

// The first game on a fresh record: the ball held at the top of its flight under the overlay.
TEST(GamePicture, TheFirstGamesOverlay) {
  const std::filesystem::path dir(BANKSHOT_SHOT_DIR);
  std::filesystem::create_directories(dir);
  GameTestScene s("iphone-x", 1, true);
  ASSERT_TRUE(s.Window());
  s.Step(25);
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.Until(
      [&] { return s.loop->myInstructionsState == GameLoop::MyInstructionsState::Showing; }, 4));
  s.Step(20);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::CaptureFrame(rgb, w, h));
  ASSERT_TRUE(engine::WritePng((dir / "iphone-x-overlay.png").string(), rgb, w, h));
  // The hand is drawn white over the sky.
  const auto c =
      s.g.ui.instructionsHand->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
  const Vec3 hand = Pixel(rgb, w, h, (c[0] + c[2]) * 0.5f);
  EXPECT_GT(hand.x + hand.y + hand.z, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Phones, GamePictures, testing::Values("pixel-7", "iphone-se"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
