// The game played on the real frame loop through the real fingers and buttons: the first game's
// overlay, scoring, the end of a game, the buttons of the end window, demo mode, the walls and
// the gem.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/physics/collider.h"
#include "engine/render/device_profile.h"
#include "engine/render/particle_system.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"
#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using game_test::GameTestScene;
using GameState = GameLoop::MyGameState;

constexpr int kSlideFrames = 25;  // a window's slide (0.35 s) and a little more

std::vector<std::string> Played() {
  return MySounds::Instance()->PlayedSounds();
}
bool HasPlayed(const std::string& effect) {
  const auto played = Played();
  return std::find(played.begin(), played.end(), effect) != played.end();
}
bool Shown(engine::Button* b) {
  return b->Object()->ActiveInHierarchy() && b->IsInteractable();
}

// A returning player who has seen the instructions in this run too.
struct ReturningPlayer : GameTestScene {
  explicit ReturningPlayer(const std::string& device = "pixel-7") : GameTestScene(device) {
    MySavedData::Instance()->InstructionsShownOnce = true;
    Step(kSlideFrames);
    MySavedData::Instance()->InstructionsShown = true;
  }
  // The ball, in flight, put above the hoop at this offset from the rim's centre and let fall.
  void DropAboveRim(float dx) {
    const Vec3 rim = g.rim->GetTransform().Position();
    ball->GetTransform().SetPosition(rim + Vec3(dx, 4, 0));
    ball->myRigidBody->SetVelocity({0, 0, 0});
    ball->myRigidBody->SetAngularVelocity({0, 0, 0});
  }
  // Plays the current round by dropping the ball through the middle of the hoop.
  void Swish() {
    ASSERT_TRUE(UntilThrown());
    DropAboveRim(0);
    ASSERT_TRUE(Until([&] { return ball->myMadeBasket; }, 2));
  }
  void PlayAndMiss() {
    Press(g.ui.playButton->Object()->ActiveInHierarchy() ? g.ui.playButton : g.ui.playAgainButton);
    ASSERT_EQ(loop->myGameState, GameState::Playing);
    ASSERT_TRUE(Until([&] { return loop->myGameState == GameState::End; }, 5));
    Step(kSlideFrames);
  }
};

// On a fresh record the first ball is thrown with drawing locked, stops at the top of its flight
// under the overlay, waits there through a tap, and falls once a line has been drawn.
TEST(FirstGame, HoldsTheBallAtItsApexUnderTheOverlayUntilALineIsDrawn) {
  GameTestScene s;
  s.Step(kSlideFrames);
  EXPECT_FALSE(MySavedData::Instance()->InstructionsShownOnce);
  s.Press(s.g.ui.playButton);
  ASSERT_EQ(s.loop->myGameState, GameState::Playing);
  ASSERT_TRUE(s.UntilThrown());
  EXPECT_EQ(s.loop->myRounds.back().thrownColumns, std::vector<int>{4});
  EXPECT_EQ(s.BallAt().x, 4);

  // Drawing is locked while the first ball rises.
  s.DrawLine({-2, 6}, {2, 8});
  EXPECT_FALSE(s.loop->myDrawLine2D->LineStarted());
  EXPECT_EQ(s.loop->myNumLinesDrawn, 0);

  float highest = s.BallAt().y;
  ASSERT_TRUE(s.Until(
      [&] {
        highest = std::max(highest, s.BallAt().y);
        return s.loop->myInstructionsState == GameLoop::MyInstructionsState::Showing;
      },
      3));
  EXPECT_TRUE(MySavedData::Instance()->InstructionsShownOnce);
  EXPECT_NEAR(s.BallAt().y, highest, 0.05f);
  s.Step();
  EXPECT_TRUE(s.g.ui.instructions->ActiveInHierarchy());
  auto* hand = s.g.ui.instructionsHand->Object()->GetComponent<engine::RectTransform>();
  const float handBefore = hand->AnchoredPosition().x;
  s.Seconds(1);
  EXPECT_NE(hand->AnchoredPosition().x, handBefore) << "the hand sweeps";
  const Vec2 held = s.BallAt();
  EXPECT_EQ(held, s.BallAt());

  s.Fingers().Down(1, s.ScreenOf(s.World({0, 5})));
  s.Step();
  s.Fingers().Up(1, s.ScreenOf(s.World({0, 5})));
  s.Step(10);
  EXPECT_EQ(s.BallAt(), held) << "a tap draws no line";
  EXPECT_EQ(s.loop->myInstructionsState, GameLoop::MyInstructionsState::Showing);

  s.DrawLine({-6, -10}, {-2, -10});
  EXPECT_EQ(s.loop->myInstructionsState, GameLoop::MyInstructionsState::NotShowing);
  EXPECT_EQ(s.loop->myNumLinesDrawn, 1);
  s.Step(5);
  EXPECT_LT(s.BallAt().y, held.y) << "released, it falls";
  EXPECT_FALSE(s.g.ui.instructions->ActiveInHierarchy());
}

// On a later run the overlay shows once, in a first round whose player has not begun a line
// before the first ball falls; a return from the background brings it back.
TEST(FirstGame, LaterRunsShowTheOverlayOnceUnlessALineCameFirst) {
  GameTestScene s;
  MySavedData::Instance()->InstructionsShownOnce = true;
  s.Step(25);
  auto showing = [&] {
    return s.loop->myInstructionsState == GameLoop::MyInstructionsState::Showing;
  };
  // A line begun while the first ball rises: no overlay for the rest of the run.
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  s.DrawLine({-6, -12}, {-3, -12});
  EXPECT_FALSE(s.Until(showing, 3));
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 3));
  s.Step(25);
  s.Press(s.g.ui.playAgainButton);
  EXPECT_FALSE(s.Until(showing, 3)) << "not again in this run";

  s.app.Pause();
  s.Step();
  s.app.Resume();
  s.Step();
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 3));
  s.Step(25);
  s.Press(s.g.ui.playAgainButton);
  EXPECT_TRUE(s.Until(showing, 3)) << "back from the background, the overlay shows again";
}

// A swish scores 2 with its label, which fades out; its landing lays out the second round on the
// right, turned +89°, with the ball 4 to 8 columns left of it.
TEST(Scoring, ASwishScoresTwoAndItsLandingStartsTheNextRound) {
  ReturningPlayer s;
  s.Press(s.g.ui.playButton);
  s.Swish();
  EXPECT_EQ(s.loop->myScore, 2);
  EXPECT_EQ(s.g.ui.scoreText->text, "2");
  EXPECT_TRUE(s.g.ui.swooshText->Enabled());
  EXPECT_TRUE(HasPlayed("MakeBasket"));
  EXPECT_TRUE(s.g.basketBurst->IsAlive());
  s.Step(2);
  EXPECT_NEAR(s.g.ui.swooshText->Alpha(), 1, 0.05f);

  ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 2; }, 3));
  const MyRoundRecord& second = s.loop->myRounds.back();
  EXPECT_EQ(second.score, 2);
  EXPECT_FALSE(second.left);
  EXPECT_EQ(second.hoopColumn, 0);
  EXPECT_EQ(second.hoopAngle, 89);
  ASSERT_TRUE(s.UntilThrown());
  EXPECT_GE(s.BallAt().x, -8);
  EXPECT_LE(s.BallAt().x, -4);
  EXPECT_EQ(s.loop->myGameState, GameState::Playing);
  s.Seconds(2.2f);
  EXPECT_LT(s.g.ui.swooshText->Alpha(), 0.05f) << "the label fades out over 2 s";
}

// A ball that touches the rim on its way in scores 1 and shows no swish label.
TEST(Scoring, ARimTouchCostsTheSwish) {
  ReturningPlayer s;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  bool found = false;
  for (float dx = 0.6f; dx < 2.2f && !found; dx += 0.1f) {
    for (float side : {-1.0f, 1.0f}) {
      s.ball->myMadeBasket = false;
      s.ball->myBasketBallIsInBasket = false;
      s.ball->myIsSwish = true;
      s.loop->myBallsMade.clear();
      s.loop->myScore = 0;
      s.g.ui.swooshText->SetEnabled(false);
      s.DropAboveRim(dx * side);
      const float rimY = s.g.rim->GetTransform().Position().y;
      s.Until(
          [&] { return s.ball->myMadeBasket || s.ball->GetTransform().Position().y < rimY - 3; },
          2);
      if (s.ball->myMadeBasket && !s.ball->myIsSwish) {
        found = true;
        break;
      }
    }
  }
  ASSERT_TRUE(found) << "no drop brushed the rim and went in";
  EXPECT_EQ(s.loop->myScore, 1);
  EXPECT_FALSE(s.g.ui.swooshText->Enabled());
  EXPECT_TRUE(HasPlayed("HitRim"));
}

// In the real scene, each part of the hoop does its own thing to a ball dropped on it: the
// backboard (beside the rim on the first round's layout) bounces and costs the swish, the rim
// rings and costs it, a brush of the net inside the rim sounds and leaves the swish standing, and
// the air beside the board is only air.
TEST(Scoring, TheBoardAndTheRimCostTheSwishTheNetDoesNot) {
  struct Case {
    const char* part;
    float dx;  // from the rim's centre, with the board at −2.3 on this layout (−2.6: off its top)
    std::vector<std::string> heard, notHeard;
    bool swishAfter;
  } cases[] = {{"backboard", -2.6f, {"Bounce"}, {}, false},
               {"rim", 1.0f, {"HitRim"}, {}, false},
               {"net ring", 0.66f, {"HitNet"}, {"HitRim", "Bounce"}, true},
               {"nothing", 0, {}, {"HitRim", "Bounce", "HitNet"}, true},
               // Past the board's outer side, through the air above it: nothing to touch.
               {"air beside the board", -3.8f, {}, {"HitRim", "Bounce", "HitNet"}, true}};
  ReturningPlayer s;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  ASSERT_EQ(s.loop->myRounds.back().hoopAngle, -89);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ASSERT_EQ(s.loop->myGameState, GameState::Playing);
    s.ball->myMadeBasket = false;
    s.ball->myBasketBallIsInBasket = false;
    s.ball->myIsSwish = true;
    s.loop->myBallsMade.clear();
    const size_t heardBefore = Played().size();
    s.DropAboveRim(c.dx);
    const float rimY = s.g.rim->GetTransform().Position().y;
    s.Until([&] { return s.ball->GetTransform().Position().y < rimY - 2.5f; }, 2);
    const std::vector<std::string> all = Played();
    const std::vector<std::string> heard(all.begin() + long(heardBefore), all.end());
    EXPECT_EQ(s.ball->myIsSwish, c.swishAfter);
    for (const std::string& effect : c.heard)
      EXPECT_NE(std::find(heard.begin(), heard.end(), effect), heard.end()) << effect;
    for (const std::string& effect : c.notHeard)
      EXPECT_EQ(std::find(heard.begin(), heard.end(), effect), heard.end()) << effect;
  }
}

// A ball that lands without scoring ends the game: the end window shows the score and the best,
// the record keeps the best (raised only when beaten), the hoop slides home.
TEST(EndOfGame, AMissEndsTheGameAndTheBestIsRaisedOnlyWhenBeaten) {
  struct Case {
    int best;    // before the game
    bool swish;  // score 2 first
    int bestAfter;
    bool newBest;
  };
  for (const Case c : {Case{5, false, 5, false}, Case{1, true, 2, true}, Case{2, true, 2, false}}) {
    ReturningPlayer s;
    MySavedData::Instance()->BestScore = c.best;
    s.Press(s.g.ui.playButton);
    if (c.swish) {
      s.Swish();
      ASSERT_TRUE(s.Until([&] { return s.loop->myRounds.size() == 2; }, 3));
    }
    ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 6));
    s.Step(kSlideFrames);
    const int score = c.swish ? 2 : 0;
    EXPECT_EQ(s.loop->myScore, score);
    EXPECT_EQ(MySavedData::Instance()->BestScore, c.bestAfter);
    EXPECT_EQ(s.g.ui.summaryScoreText->text,
              "Score\n" + std::to_string(score) + "\n\nBest\n" + std::to_string(c.bestAfter));
    EXPECT_EQ(s.g.ui.highScore->ActiveSelf(), c.newBest) << c.best;
    EXPECT_TRUE(Shown(s.g.ui.playAgainButton));
    EXPECT_EQ(s.g.hoop->GetTransform().LocalPosition(), Vec3(0));
    EXPECT_NEAR(s.g.hoop->GetTransform().LocalEulerAngles().y, 0, 1e-3f);
    EXPECT_FALSE(s.ball->Object()->ActiveSelf()) << "the landed ball is put away";
  }
}

// Play again starts a new game that opens like the first; home goes back to the intro.
TEST(EndOfGame, PlayAgainOpensANewGameAndHomeReturnsToTheIntro) {
  ReturningPlayer s;
  s.PlayAndMiss();
  s.Press(s.g.ui.playAgainButton);
  EXPECT_EQ(s.loop->myGameState, GameState::Playing);
  EXPECT_FALSE(s.g.introSwish->ActiveSelf()) << "the intro's decoration goes with its ball";
  EXPECT_EQ(s.loop->myScore, 0);
  ASSERT_EQ(s.loop->myRounds.size(), 2u);
  EXPECT_TRUE(s.loop->myRounds.back().left);
  EXPECT_EQ(s.loop->myRounds.back().hoopColumn, 0);
  ASSERT_TRUE(s.UntilThrown());
  EXPECT_EQ(s.BallAt().x, 4);
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 5));
  s.Step(kSlideFrames);

  s.Press(s.g.ui.homeButton);
  s.Step(kSlideFrames);
  EXPECT_TRUE(Shown(s.g.ui.playButton));
  EXPECT_FALSE(Shown(s.g.ui.playAgainButton));
  EXPECT_TRUE(s.g.startBall->ActiveSelf());
  EXPECT_TRUE(s.g.introSwish->ActiveSelf());
  EXPECT_EQ(s.loop->myGameState, GameState::End) << "the intro leaves the state alone";
  EXPECT_TRUE(HasPlayed("ButtonClick"));
}

// On every phone the ball leaves from just above the court at the bottom of the view, tops out
// where the launch rule puts it (0.81 of the view above its start with one step of the throw's
// force on a ball of mass 1), high in the view and above the hoop's highest place, and comes back
// down onto the court, where it is judged.
TEST(Launch, TheApexLiesWhereTheRulePutsItOnEveryPhone) {
  for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
    ReturningPlayer s(device.name);
    s.Press(s.g.ui.playButton);
    ASSERT_TRUE(s.UntilThrown()) << device.name;
    const float H = s.loop->myScreenHeight;
    const float start = -0.5f * H + 2;
    EXPECT_NEAR(s.ball->myRigidBody->Velocity().y,
                0.9f * MyBasketball::CalculateJumpSpeed(H, 49) - 49 * game_test::kFrame, 1e-3f)
        << device.name;
    float apex = s.BallAt().y;
    s.Until(
        [&] {
          apex = std::max(apex, s.BallAt().y);
          return s.ball->myRigidBody->Velocity().y < 0;
        },
        3);
    EXPECT_NEAR(apex, start + 0.81f * H, 1.0f) << device.name;
    EXPECT_LT(apex + game_scene::kBallRadius, 0.5f * H) << device.name << ": in the view";
    EXPECT_GT(apex, 4 + game_scene::kRimRadius + 2) << device.name << ": over the highest hoop";
    const float court = s.g.court->GetTransform().LocalPosition().y;
    EXPECT_LE(court, start - game_scene::kBallRadius + 1e-3f) << device.name;
    ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 3)) << device.name;
  }
}

// Demo mode hides its button and stops the per-frame upkeep: labels and walls stay as they were.
TEST(Demo, TheDemoButtonStopsTheUpkeep) {
  ReturningPlayer s;
  const Vec3 wall = s.g.rightSide->GetTransform().LocalPosition();
  s.Press(s.g.ui.demoButton);
  EXPECT_EQ(s.loop->myGameState, GameState::Demo);
  EXPECT_FALSE(s.g.ui.demoButton->Object()->ActiveSelf());
  MySavedData::Instance()->Gems = 7;
  s.app.GetScreen().Set(1600, 2000, 400);
  s.Step(3);
  EXPECT_EQ(s.g.ui.gemsText->text, "0");
  EXPECT_EQ(s.g.rightSide->GetTransform().LocalPosition(), wall);
  s.Press(s.g.ui.demoPlayButton);
  EXPECT_EQ(s.loop->myGameState, GameState::Playing) << "play leaves the demo";
  EXPECT_EQ(s.g.ui.gemsText->text, "7");
}

// The side walls stand just outside the view's edges on every screen shape, and the sound button
// shows the switch's picture from the next frame.
TEST(Upkeep, WallsFollowTheViewAndTheSoundButtonItsSwitch) {
  for (const char* device : {"iphone-se", "pixel-7", "ipad-9"}) {
    ReturningPlayer s(device);
    const float half = s.loop->myScreenWidth / 2;
    EXPECT_GT(half, 9) << device;
    EXPECT_FLOAT_EQ(s.g.rightSide->GetTransform().LocalPosition().x,
                    half + game_scene::kSideMargin);
    EXPECT_FLOAT_EQ(s.g.leftSide->GetTransform().LocalPosition().x,
                    -half - game_scene::kSideMargin);
    EXPECT_EQ(s.g.ui.soundIcon->sprite, s.g.ui.soundOn);
    s.Press(s.g.ui.soundButton);
    EXPECT_FALSE(MySavedData::Instance()->SoundIsOn);
    EXPECT_EQ(s.g.ui.soundIcon->sprite, s.g.ui.soundOff);
  }
}

// With screenshot staging on, play poses a still scene instead of starting a game.
TEST(Screenshot, StagingPosesTheStartBallAndHidesTheInterfaceAndClouds) {
  ReturningPlayer s;
  s.loop->myTakeScreenshot = true;
  s.loop->MyPlayGame();
  s.Step();
  EXPECT_EQ(s.loop->myGameState, GameState::Intro);
  EXPECT_TRUE(s.loop->myRounds.empty());
  EXPECT_FALSE(s.g.canvas->Enabled());
  EXPECT_FALSE(s.g.cloudGroup->ActiveSelf());
  EXPECT_FALSE(s.g.lineTemplate->ActiveSelf());
  EXPECT_EQ(s.g.startBall->GetTransform().LocalPosition(), Vec3(0, 2, 0));
  const Vec3 turned = s.g.startBall->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(turned.x, 45, 0.01f);
  EXPECT_NEAR(turned.y, 30, 0.01f);
}

// An offered gem is collected once by the ball, adding one to the record.
TEST(Gem, AnOfferedGemIsCollectedOnce) {
  ReturningPlayer s;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  auto* gem = s.g.gem->GetComponent<MyGem>();
  gem->MyEnable(true);
  const int before = MySavedData::Instance()->Gems;
  for (int pass = 0; pass < 2; ++pass) {
    s.ball->GetTransform().SetPosition(s.g.gem->GetTransform().Position() + Vec3(0, -4, 0));
    s.ball->myRigidBody->SetVelocity({0, 30, 0});
    s.Step(12);
  }
  EXPECT_EQ(MySavedData::Instance()->Gems, before + 1);
  EXPECT_FALSE(s.g.gemModel->ActiveSelf());
  EXPECT_TRUE(s.g.gemBurst->Object()->ActiveSelf());
  EXPECT_TRUE(HasPlayed("HitGem"));
  EXPECT_EQ(s.loop->myScore, 0) << "a gem is not a point";
}

// A life of play can fill a 32-bit count: the gem count and the score stop at the largest value
// instead of wrapping negative, and the record is saved so.
TEST(Counts, StopAtTheLargestValueInsteadOfWrapping) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  ReturningPlayer s;
  MySavedData::Instance()->Gems = kLargest;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  s.g.gem->GetComponent<MyGem>()->MyEnable(true);
  s.ball->GetTransform().SetPosition(s.g.gem->GetTransform().Position() + Vec3(0, -4, 0));
  s.ball->myRigidBody->SetVelocity({0, 30, 0});
  s.Step(12);
  ASSERT_FALSE(s.g.gemModel->ActiveSelf()) << "the gem was collected";
  EXPECT_EQ(MySavedData::Instance()->Gems, kLargest);
  EXPECT_EQ(s.g.ui.gemsText->text, std::to_string(kLargest));

  s.loop->myScore = kLargest - 1;
  s.DropAboveRim(0);
  ASSERT_TRUE(s.Until([&] { return s.ball->myMadeBasket; }, 2));
  EXPECT_TRUE(s.ball->myIsSwish);
  EXPECT_EQ(s.loop->myScore, kLargest);
  s.app.Pause();  // the record is written when the app goes to the background
  std::ifstream file(s.harness.dataFolder() / "gamesavedata.json");
  const std::string saved{std::istreambuf_iterator<char>(file), {}};
  EXPECT_NE(saved.find("\"Gems\":2147483647"), std::string::npos) << saved;
}

}  // namespace
