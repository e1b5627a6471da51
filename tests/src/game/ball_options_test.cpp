// The ball options in the real game: the chooser's unlock pays from the player record and lasts
// across a restart, a short purse plays the glitch and shakes the button, the ball in play and the
// intro's resting ball wear the look in use, and the random look never takes the last option.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/data_folder.h"
#include "src/core/my_saved_data.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_player_manager.h"
#include "tests/src/game/game_test_scene.h"
#include "tests/support/temp_folder.h"

namespace {
using game_test::GameTestScene;

// The intro has slid in and the chooser has built its pages.
constexpr int kSettle = 40;
// A glide of 0.5 s, and a little more.
constexpr int kGlide = 30;

engine::Vec2 CentreOf(engine::GameObject* o) {
  const auto c = o->GetComponent<engine::RectTransform>()->ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}

MyPlayerManager* Manager(GameTestScene& s) {
  return s.g.ui.chooser.manager;
}

// Taps page i (next to the centred one, so on the screen) and lets the carousel glide to it.
void TapPage(GameTestScene& s, size_t i) {
  const engine::Vec2 at = CentreOf(Manager(s)->myBallChoices.at(i)->Object());
  s.Fingers().Down(3, at);
  s.Step();
  s.Fingers().Up(3, at);
  s.Step(kGlide);
}

std::string Centred(GameTestScene& s) {
  const auto& o = Manager(s)->myCurrentOptionTry;
  return o ? o->MyName() : "(none)";
}

const engine::Material* Painted(engine::GameObject* look) {
  return look->GetComponent<engine::MeshRenderer>()->DrawnMaterial();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BallOptions, AnUnlockPaysFromTheRecordAndLastsAcrossARestart) {
  // The player's data folder, kept across the two runs of the game.
  const test_support::TempFolder temp("ball-options");
  const std::string dir = temp.Path();
  engine::DataFolder folder(dir);
  const std::filesystem::path file = std::filesystem::path(dir) / MySavedData::kSaveFileName;
  {
    GameTestScene s;
    s.Step(kSettle);
    MySavedData::Instance()->Gems = 3;  // Cherry's price exactly
    MySavedData::Instance()->myUnlockedBalls = {"Retired Ball"};
    TapPage(s, 1);
    ASSERT_EQ(Centred(s), "Cherry");
    MyButtonUnlock* unlock = s.g.ui.chooser.unlock;
    ASSERT_TRUE(unlock->myGreen->myButton->Enabled());
    s.Press(unlock->myGreen->myButton);
    EXPECT_EQ(MySavedData::Instance()->Gems, 0);
    EXPECT_EQ(MySavedData::Instance()->myUnlockedBalls,
              (std::vector<std::string>{"Retired Ball", "Cherry"}));
    EXPECT_EQ(Manager(s)->myCurrentOptionSelected->MyName(), "Cherry");
    s.app.Pause();  // the record is written when the app goes to the background
  }
  const std::string saved = ReadFile(file);
  EXPECT_NE(saved.find("\"Gems\":0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"myUnlockedBalls\":[\"Retired Ball\",\"Cherry\"]"), std::string::npos)
      << "a save ID the catalogue does not have is kept: " << saved;

  // A new run of the game on that folder.
  {
    GameTestScene s;
    s.Step(kSettle);
    MyPlayerManager* manager = Manager(s);
    const MyBallChoice* cherry = manager->myBallChoices.at(1).Get();
    EXPECT_TRUE(manager->MyOptionIsUnlocked(*cherry->myOption));
    EXPECT_FALSE(cherry->myLock->ActiveSelf());
    EXPECT_TRUE(manager->myBallChoices.at(2)->myLock->ActiveSelf()) << "Lime is still locked";
    EXPECT_EQ(MySavedData::Instance()->Gems, 0);
    EXPECT_EQ(MySavedData::Instance()->myUnlockedBalls.size(), 2u);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

TEST(BallOptions, OneGemShortPlaysTheGlitchShakesTheButtonAndChangesNothing) {
  GameTestScene s;
  s.Step(kSettle);
  MySavedData::Instance()->Gems = 4;
  TapPage(s, 1);
  TapPage(s, 2);  // Lime, 5 gems
  ASSERT_EQ(Centred(s), "Lime");
  MyButtonUnlock* unlock = s.g.ui.chooser.unlock;
  ASSERT_TRUE(unlock->myRed->myButton->Enabled());
  ASSERT_FALSE(unlock->myGreen->myButton->Enabled());
  auto* pair = unlock->Object()->GetComponent<engine::RectTransform>();
  const float home = pair->AnchoredPosition().x;

  s.Press(unlock->myRed->myButton);
  const auto played = MySounds::Instance()->PlayedSounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Glitch"), 1);
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    widest = std::max(widest, std::abs(pair->AnchoredPosition().x - home));
    s.Step();
  }
  EXPECT_GT(widest, 10) << "the pair wiggles";
  EXPECT_FLOAT_EQ(pair->AnchoredPosition().x, home) << "and comes home";
  EXPECT_EQ(MySavedData::Instance()->Gems, 4);
  EXPECT_TRUE(MySavedData::Instance()->myUnlockedBalls.empty());
  EXPECT_EQ(Manager(s)->myCurrentOptionSelected->MyName(), "Basketball");
}

TEST(BallOptions, TheBallInPlayAndTheRestingBallWearTheLookInUse) {
  GameTestScene s;
  s.Step(kSettle);
  const game_scene::BallLooks& inPlay = s.g.ballLooks[0];
  const game_scene::BallLooks& resting = s.g.startBallLooks;
  EXPECT_TRUE(inPlay.basketball->ActiveSelf());
  EXPECT_FALSE(inPlay.simple->ActiveSelf());

  MySavedData::Instance()->myUnlockedBalls = {"Cherry"};
  TapPage(s, 1);
  const auto& cherry = Manager(s)->myCustomOptions->Options[1];
  ASSERT_EQ(Manager(s)->myCurrentOptionSelected, cherry);
  for (const game_scene::BallLooks* looks : {&inPlay, &resting}) {
    EXPECT_FALSE(looks->basketball->ActiveSelf());
    EXPECT_TRUE(looks->simple->ActiveSelf());
    EXPECT_EQ(Painted(looks->simple), cherry->MyMaterial().get());
  }
  EXPECT_TRUE(resting.simple->ActiveInHierarchy()) << "the choice shows on the intro at once";

  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  EXPECT_TRUE(inPlay.simple->ActiveInHierarchy()) << "the thrown ball is a cherry";
  EXPECT_FALSE(inPlay.basketball->ActiveInHierarchy());

  // Back to the basketball (as the random look may choose): its own look, the plain one out.
  s.loop->MyDelegate_PlayerManager_DidChangeOption(nullptr,
                                                   *Manager(s)->myCustomOptions->Options[0]);
  EXPECT_TRUE(inPlay.basketball->ActiveSelf());
  EXPECT_FALSE(inPlay.simple->ActiveSelf());
}

TEST(BallOptions, TheRandomLookNeverTakesTheLastOption) {
  GameTestScene s;
  s.Step(kSettle);
  const auto& options = Manager(s)->myCustomOptions->Options;
  const engine::Material* last = options.back()->MyMaterial().get();
  int plain = 0;
  for (int i = 0; i < 300; ++i) {
    s.loop->MyRandomBall();
    if (s.g.ballLooks[0].simple->ActiveSelf()) {
      ++plain;
      EXPECT_NE(Painted(s.g.ballLooks[0].simple), last);
    }
  }
  EXPECT_GT(plain, 250) << "one option in fifteen is the basketball";
}

}  // namespace

// The patterned looks are painted when first drawn, not at start: none is painted for the first
// frame, and the one the carousel glides to has its picture painted for drawing.
TEST(BallOptions, APatternedLookIsPaintedWhenTheChooserFirstShowsIt) {
  GameTestScene s("pixel-7", 1, true);
  ASSERT_TRUE(s.Window());
  s.Step();
  const auto& options = Manager(s)->myCustomOptions->Options;
  const auto beach = std::find_if(options.begin(), options.end(),
                                  [](const auto& o) { return o->MyName() == "Beach Ball"; });
  ASSERT_NE(beach, options.end());
  const std::shared_ptr<engine::Texture>& picture = (*beach)->MyMaterial()->mainTexture;
  ASSERT_TRUE(picture);
  for (const auto& o : options) {
    if (const auto& t = o->MyMaterial()->mainTexture) {
      EXPECT_FALSE(t->Painted()) << o->MyName() << " was painted for the first frame";
    }
  }
  s.Step(kSettle);
  for (size_t i = 1; Centred(s) != "Beach Ball" && i < options.size(); ++i) TapPage(s, i);
  ASSERT_EQ(Centred(s), "Beach Ball");
  EXPECT_TRUE(picture->Painted()) << "drawn in the carousel without its picture";
}
