// A game played and drawn for real (offscreen GL) on two phones, written to PNG files for a
// person to look at: the intro, a ball in flight over a drawn line, a basket, a swish, a gem
// taken, a missed ball landing, the miss and the end window.
// The checks read pixels of the drawn frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/frame_capture.h"
#include "src/game/my_gem.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_player_manager.h"
#include "src/ui/my_ui_burst.h"
#include "tests/src/game/game_test_scene.h"
#include "tests/support/frame_pixel.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using game_test::GameTestScene;
using test_support::FramePixel;

class GamePictures : public testing::TestWithParam<std::string> {};

TEST_P(GamePictures, IntroFlightSwishAndEnd) {
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR) / "game";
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
    const Vec3 p = FramePixel(rgb, w, h, middle + d);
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
  const Vec3 bar = FramePixel(rgb, w, h, s.ScreenOf(s.World({4, 9})));
  EXPECT_GT(bar.x, 0.8f);
  EXPECT_GT(bar.y, 0.6f);
  EXPECT_LT(bar.z, 0.5f);
  ASSERT_TRUE(s.Until([&] { return s.ball->myMadeBasket; }, 3)) << "the shot missed";
  s.Step(8);
  shoot("1b-basket");

  // The second round's ball let fall through the middle of the hoop: a swish.
  ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 2; }, 3));
  ASSERT_TRUE(s.UntilThrown());
  s.ball->GetTransform().SetPosition(s.g.rim->GetTransform().Position() + Vec3(0, 4, 0));
  s.ball->myRigidBody->SetVelocity({0, 0, 0});
  ASSERT_TRUE(s.Until([&] { return s.ball->myMadeBasket; }, 2));
  EXPECT_TRUE(s.ball->myIsSwish);
  s.Step(6);
  shoot("2-swish");

  // The next ball takes the gem on its way up, then misses: it comes down onto the court.
  ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 3; }, 3));
  ASSERT_TRUE(s.UntilThrown());
  s.g.gem->GetComponent<MyGem>()->MyEnable(true);
  s.ball->GetTransform().SetPosition(s.g.gem->GetTransform().Position() + Vec3(0, -3, 0));
  s.ball->myRigidBody->SetVelocity({0, 25, 0});
  ASSERT_TRUE(s.Until([&] { return !s.g.gemModel->ActiveSelf(); }, 1));
  s.Step(12);
  shoot("3-gem");
  ASSERT_TRUE(s.Until(
      [&] {
        return s.ball->myRigidBody->Velocity().y < 0 &&
               s.BallAt().y < s.g.court->GetTransform().LocalPosition().y + 3;
      },
      4));
  shoot("3-landing");
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameLoop::MyGameState::End; }, 8));
  s.Step(4);
  shoot("4-miss");
  s.Step(21);
  shoot("5-end");
}

// The first game on a fresh record: the ball held at the top of its flight under the overlay.
TEST(GamePicture, TheFirstGamesOverlay) {
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR) / "game";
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
  const Vec3 hand = FramePixel(rgb, w, h, (c[0] + c[2]) * 0.5f);
  EXPECT_GT(hand.x + hand.y + hand.z, 1.5f);
}

// A ball bought in the chooser: the confetti and the gold words over its page.
TEST(GamePicture, AnUnlockIsCelebratedOnItsPage) {
  const std::filesystem::path dir(BANKSHOT_SHOT_DIR);
  std::filesystem::create_directories(dir);
  GameTestScene s("pixel-7", 1, true);
  ASSERT_TRUE(s.Window());
  s.Step(40);
  MySavedData::Instance()->Gems = 3;
  MyPlayerManager* manager = s.g.ui.chooser.manager;
  const auto c = manager->myBallChoices.at(1)
                     ->Object()
                     ->GetComponent<engine::RectTransform>()
                     ->ScreenCorners();
  const Vec2 page = (c[0] + c[2]) * 0.5f;
  s.Fingers().Down(3, page);
  s.Step();
  s.Fingers().Up(3, page);
  s.Step(30);
  s.Press(s.g.ui.chooser.unlock->myGreen->myButton);
  s.Step(10);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::CaptureFrame(rgb, w, h));
  ASSERT_TRUE(engine::WritePng((dir / "pixel-7-unlock.png").string(), rgb, w, h));
  EXPECT_TRUE(s.g.ui.chooser.unlockBurst->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Phones, GamePictures, testing::Values("pixel-7", "iphone-se"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
