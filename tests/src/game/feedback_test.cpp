// What the game shows and plays beyond its rules, in the real game on the real frame loop: the
// points over the hoop and the score's bump on a basket, the swish's extras, the gem flying to the
// counter, the miss's note and camera nudge, the unlock's celebration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/rect_transform.h"
#include "src/game/my_feedback.h"
#include "src/game/my_gem.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_player_manager.h"
#include "src/ui/my_ui_burst.h"
#include "tests/src/game/game_test_scene.h"

// Named, not anonymous: the unity build shares an anonymous namespace with the files beside it.
namespace feedback_test {
using engine::Vec2;
using engine::Vec3;
using game_test::GameTestScene;
using GameState = GameLoop::MyGameState;

constexpr int kSlideFrames = 25;

std::vector<std::string> PlayedSince(size_t from) {
  const auto all = MySounds::Instance()->PlayedSounds();
  return {all.begin() + long(std::min(from, all.size())), all.end()};
}
bool Has(const std::vector<std::string>& played, const std::string& effect) {
  return std::find(played.begin(), played.end(), effect) != played.end();
}
Vec2 CentreOf(engine::GameObject* o) {
  const auto c = o->GetComponent<engine::RectTransform>()->ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}
float ScaleOf(engine::GameObject* o) {
  return o->GetTransform().LocalScale().x;
}

struct Feedback : GameTestScene {
  Feedback() {
    MySavedData::Instance()->InstructionsShownOnce = true;
    Step(kSlideFrames);
    MySavedData::Instance()->InstructionsShown = true;
    feedback = loop->myFeedback;
  }
  // The first round played by letting the ball fall through the middle of the hoop; a ball that
  // has touched the rim or the board on the way (its swish flag down) scores 1.
  void Basket(bool swish) {
    Press(g.ui.playButton);
    ASSERT_TRUE(UntilThrown());
    const Vec3 rim = g.rim->GetTransform().Position();
    ball->GetTransform().SetPosition(rim + Vec3(0, 4, 0));
    ball->myRigidBody->SetVelocity({0, 0, 0});
    ball->myRigidBody->SetAngularVelocity({0, 0, 0});
    ball->myIsSwish = swish;
    ASSERT_TRUE(Until([&] { return ball->myMadeBasket; }, 2));
  }
  // The popup shown: the one whose group is active.
  const MyFeedback::MyPointPopup* ShownPopup() const {
    for (const auto& p : feedback->myPointPopups)
      if (p.group && p.group->Object()->ActiveSelf()) return &p;
    return nullptr;
  }
  MyFeedback* feedback = nullptr;
};

// Every basket shows its points rising from the hoop and bumps the score; only a swish also
// whooshes, showers and flashes. The popup's words are the points the rules gave.
TEST(BasketFeedback, ThePointsRiseFromTheHoopAndASwishAddsItsOwnSoundAndBurst) {
  struct Case {
    bool swish;
    const char* words;
  } cases[] = {{false, "+1"}, {true, "+2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Feedback s;
    const size_t heardBefore = MySounds::Instance()->PlayedSounds().size();
    s.Basket(c.swish);
    ASSERT_EQ(s.loop->myScore, c.swish ? 2 : 1);
    const std::vector<std::string> heard = PlayedSince(heardBefore);
    EXPECT_TRUE(Has(heard, "MakeBasket"));
    EXPECT_EQ(Has(heard, "MakeSwoosh"), c.swish);
    EXPECT_EQ(s.g.swishBurst->IsAlive(), c.swish);
    EXPECT_EQ(s.g.hoopFlash->IsAlive(), c.swish);
    EXPECT_FALSE(Has(heard, "Miss"));
    EXPECT_FALSE(s.feedback->Nudging()) << "a basket is no miss";

    const MyFeedback::MyPointPopup* popup = s.ShownPopup();
    ASSERT_NE(popup, nullptr) << "no points shown";
    EXPECT_EQ(popup->text->text, c.words);
    EXPECT_EQ(popup->shadow->text, c.words);
    // It starts just over the hoop, on the screen, and rises.
    const Vec2 hoop = s.ScreenOf(s.g.hoop->GetTransform().Position());
    const Vec2 first = CentreOf(popup->group->Object());
    EXPECT_NEAR(first.x, hoop.x, 2);
    EXPECT_GT(first.y, hoop.y);
    EXPECT_LT(first.y - hoop.y, 400);

    engine::GameObject* score = s.g.ui.scoreText->Object();
    float biggest = ScaleOf(score);
    for (int i = 0; i < 10; ++i) {
      s.Step();
      biggest = std::max(biggest, ScaleOf(score));
    }
    EXPECT_GT(biggest, 1.2f) << "the score label bumps";
    EXPECT_GT(CentreOf(popup->group->Object()).y, first.y + 50) << "the points rise";
    s.Seconds(MyFeedback::kPopupSeconds);
    EXPECT_FLOAT_EQ(ScaleOf(score), 1) << "and settles back";
    EXPECT_EQ(s.ShownPopup(), nullptr) << "the points are gone";
  }
}

// Baskets in quick succession each get their own popup, the latest showing the latest points.
TEST(BasketFeedback, BasketsInQuickSuccessionEachShowTheirPoints) {
  Feedback s;
  s.feedback->MyOnBasket(1, false);
  s.Step();
  s.feedback->MyOnBasket(2, true);
  s.Step();
  int shown = 0;
  for (const auto& p : s.feedback->myPointPopups) shown += p.group->Object()->ActiveSelf();
  EXPECT_EQ(shown, 2);
}

// A gem taken flies from where it was to the counter's icon, and the counter pulses as it lands;
// the count itself changes at the collection, as the rules say, not when the flight ends.
TEST(GemFeedback, TheGemFliesToTheCounterWhichPulsesOnArrivalWhileTheCountChangesAtOnce) {
  Feedback s;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  s.g.gem->GetComponent<MyGem>()->MyEnable(true);
  const int before = MySavedData::Instance()->Gems;
  const Vec2 gemOnScreen = s.ScreenOf(s.g.gem->GetTransform().Position());
  s.ball->GetTransform().SetPosition(s.g.gem->GetTransform().Position() + Vec3(0, -3, 0));
  s.ball->myRigidBody->SetVelocity({0, 25, 0});
  ASSERT_TRUE(s.Until([&] { return MySavedData::Instance()->Gems == before + 1; }, 1));
  EXPECT_EQ(s.g.ui.gemsText->text, std::to_string(before + 1)) << "the count changes at once";

  engine::GameObject* flyer = s.g.ui.gemFlyer->Object();
  ASSERT_TRUE(flyer->ActiveSelf());
  const Vec2 target = CentreOf(s.g.ui.gemIcon->Object());
  const Vec2 start = CentreOf(flyer);
  EXPECT_LT(glm::length(start - gemOnScreen), 40) << "it leaves from the gem's place";
  float lastDistance = glm::length(start - target);
  int frames = 0;
  while (flyer->ActiveSelf() && frames < 100) {
    s.Step();
    ++frames;
    if (!flyer->ActiveSelf()) break;
    const float d = glm::length(CentreOf(flyer) - target);
    EXPECT_LE(d, lastDistance + 0.5f) << "it heads for the counter";
    lastDistance = d;
    EXPECT_FLOAT_EQ(ScaleOf(s.g.ui.gemCounter), 1) << "no pulse before it lands";
  }
  EXPECT_NEAR(float(frames) * game_test::kFrame, MyFeedback::kGemFlightSeconds, 0.05f);
  EXPECT_LT(lastDistance, 20) << "it lands on the icon";
  float biggest = 0;
  for (int i = 0; i < 10; ++i) {
    biggest = std::max(biggest, ScaleOf(s.g.ui.gemCounter));
    s.Step();
  }
  EXPECT_GT(biggest, 1.15f) << "the counter pulses";
  s.Seconds(MyFeedback::kBumpSeconds);
  EXPECT_FLOAT_EQ(ScaleOf(s.g.ui.gemCounter), 1);
  EXPECT_EQ(MySavedData::Instance()->Gems, before + 1);
}

// A miss sounds its low note and nudges the camera sideways as the end window comes in; the
// nudge dies out and leaves the camera where the framing puts it, and the court (the rules'
// frame) never moves with it.
TEST(MissFeedback, AMissPlaysItsNoteAndNudgesTheCameraBeforeTheEndWindowSettles) {
  Feedback s;
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  const size_t heardBefore = MySounds::Instance()->PlayedSounds().size();
  const Vec3 framed = s.g.camera->GetTransform().Position();
  const Vec3 court = s.g.rulesFrame->GetTransform().Position();
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 5));
  EXPECT_TRUE(Has(PlayedSince(heardBefore), "Miss"));
  EXPECT_FALSE(Has(PlayedSince(heardBefore), "MakeBasket"));
  float widest = 0;
  int nudged = 0;
  for (int i = 0; i < 30; ++i) {
    s.Step();
    const Vec3 cam = s.g.camera->GetTransform().Position();
    widest = std::max(widest, std::abs(cam.x - framed.x));
    if (s.feedback->Nudging()) ++nudged;
    EXPECT_FLOAT_EQ(cam.y, framed.y);
    EXPECT_FLOAT_EQ(cam.z, framed.z);
    EXPECT_EQ(s.g.rulesFrame->GetTransform().Position(), court);
  }
  EXPECT_GT(widest, 0.1f) << "the camera is nudged";
  EXPECT_NEAR(float(nudged) * game_test::kFrame, MyFeedback::kNudgeSeconds, 0.05f);
  EXPECT_EQ(s.g.camera->GetTransform().Position(), framed) << "and comes back to its place";

  // Played again at once, the new game's camera is at rest from its first frame: a line drawn
  // while the hoop slides in lands where the finger is.
  s.Press(s.g.ui.playAgainButton);
  ASSERT_TRUE(s.UntilThrown());
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 5));
  s.Step(12);  // the window's button has all but arrived; the nudge is still going
  ASSERT_TRUE(s.feedback->Nudging());
  s.Press(s.g.ui.playAgainButton);
  ASSERT_EQ(s.loop->myGameState, GameState::Playing);
  EXPECT_FALSE(s.feedback->Nudging());
  EXPECT_EQ(s.g.camera->GetTransform().Position(), framed);
}

// Buying a ball celebrates on its page: the fanfare, the confetti and the words, which clear away
// by themselves; a refused purchase gets only its glitch.
TEST(UnlockFeedback, ABoughtBallIsCelebratedARefusedOneIsNot) {
  struct Case {
    int gems;
    bool unlocks;
  } cases[] = {{3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    GameTestScene s;
    s.Step(40);
    MySavedData::Instance()->Gems = c.gems;
    MyPlayerManager* manager = s.g.ui.chooser.manager;
    const Vec2 page = CentreOf(manager->myBallChoices.at(1)->Object());
    s.Fingers().Down(3, page);
    s.Step();
    s.Fingers().Up(3, page);
    s.Step(30);
    ASSERT_EQ(manager->myCurrentOptionTry->MyName(), "Cherry");  // 3 gems
    MyButtonUnlock* unlock = s.g.ui.chooser.unlock;
    MyUiBurst* burst = s.g.ui.chooser.unlockBurst;
    const size_t before = MySounds::Instance()->PlayedSounds().size();
    s.Press(c.unlocks ? unlock->myGreen->myButton : unlock->myRed->myButton);
    const auto heard = PlayedSince(before);
    EXPECT_EQ(Has(heard, "Unlock"), c.unlocks);
    EXPECT_EQ(Has(heard, "Glitch"), !c.unlocks);
    EXPECT_EQ(burst->IsPlaying(), c.unlocks);
    EXPECT_EQ(burst->myBanner->Object()->ActiveSelf(), c.unlocks);
    if (!c.unlocks) continue;
    // The pieces fly out from the page's middle.
    const Vec2 centre = CentreOf(burst->Object());
    s.Step(20);
    float farthest = 0;
    for (engine::Graphic* piece : burst->myPieces)
      farthest = std::max(farthest, glm::length(CentreOf(piece->Object()) - centre));
    EXPECT_GT(farthest, 100);
    s.Seconds(MyUiBurst::kLabelSeconds);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->myBanner->Object()->ActiveSelf());
    for (engine::Graphic* piece : burst->myPieces) EXPECT_FALSE(piece->Object()->ActiveSelf());
  }
}

}  // namespace feedback_test
