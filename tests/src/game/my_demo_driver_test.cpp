// Demo mode on the real frame loop with the built-in player's line choice: it plays rounds by
// itself, leaves the player's record alone, keeps the upkeep frozen, and a tap anywhere starts a
// normal game.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "src/automation/game_view.h"
#include "src/autoplay/demo_lines.h"
#include "src/core/my_saved_data.h"
#include "src/game/my_demo_driver.h"
#include "src/lines/draw_line_2d.h"
#include "tests/src/game/game_test_scene.h"

// Named, not anonymous: the unity build shares a batch's anonymous namespace.
namespace demo_mode_test {
using engine::Vec2;
using engine::Vec3;
using game_test::GameTestScene;
using GameState = GameLoop::MyGameState;

constexpr int kSlideFrames = 25;  // a window's slide (0.35 s) and a little more

bool Played(const std::string& effect) {
  const auto played = MySounds::Instance()->PlayedSounds();
  return std::find(played.begin(), played.end(), effect) != played.end();
}

// A player with a record of their own on disk: every field away from its default, so a demo that
// wrote any of them would show.
constexpr const char* kRecord = R"({"AppWasRated":false,"SoundIsOn":false,"BestScore":5,"Gems":2,)"
                                R"("InstructionsShownOnce":true,"myUnlockedBalls":["Cherry"]})";

struct DemoScene : GameTestScene {
  DemoScene() {
    std::ofstream(harness.dataFolder() / "gamesavedata.json") << kRecord;
    autoplay::LendLinesToDemo(g);
    demo = loop->myDemoDriver;
    Step(kSlideFrames);
  }
  std::string SavedFile() {
    app.Pause();  // the record is written when the app goes to the background
    Step();
    app.Resume();
    Step();
    std::ifstream file(harness.dataFolder() / "gamesavedata.json");
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // What the player owns in memory: the record's every field but the open windows (which the
  // demo's windows change, and which are never saved), and the count of lines drawn.
  nlohmann::ordered_json PlayersState() {
    nlohmann::ordered_json state = MySavedData::Instance()->ToDumpJson();
    state.erase("ModalWindowsActive");
    state["myNumLinesDrawn"] = loop->myNumLinesDrawn;
    return state;
  }
  bool WindowShown(const char* name) const {
    return automation::GameView(g).Windows()[name].get<bool>();
  }
  void StartDemo() {
    Press(g.ui.demoButton);
    ASSERT_EQ(loop->myGameState, GameState::Demo);
  }
  MyDemoDriver* demo = nullptr;
};

// In demo mode the game plays itself: rounds are laid out, the demo places lines the ball
// bounces off (the player's drawer stays empty), baskets score and the next round follows.
TEST(DemoMode, PlaysRoundsWithLinesOfItsOwn) {
  DemoScene s;
  ASSERT_TRUE(s.demo);
  s.StartDemo();
  EXPECT_FALSE(s.g.ui.demoButton->Object()->ActiveSelf());
  EXPECT_TRUE(s.g.ui.demoOverlay->ActiveInHierarchy()) << "the hint shows";
  EXPECT_FALSE(s.WindowShown("intro"));
  EXPECT_TRUE(s.WindowShown("playing")) << "with the demo's score";
  EXPECT_FALSE(s.loop->myBasketball->Object()->ActiveSelf()) << "the intro's resting ball goes";

  int bestScore = 0;
  const size_t rounds = s.loop->myRounds.size();
  bool bounced = false;
  s.Until(
      [&] {
        EXPECT_EQ(s.loop->myGameState, GameState::Demo);
        bestScore = std::max(bestScore, s.loop->myScore);
        // The ball's contact with the demo's bar counts as a line hit, as with the player's.
        bounced |= s.loop->myNumColliderHits > 0;
        return bestScore >= 3 && s.loop->myRounds.size() >= rounds + 3;
      },
      20);
  EXPECT_GE(s.demo->MyLinesPlaced(), 3);
  EXPECT_TRUE(bounced) << "a ball bounced off a demo line";
  EXPECT_GE(bestScore, 3) << "the demo scores round after round";
  EXPECT_GE(s.loop->myRounds.size(), rounds + 3);
  EXPECT_FALSE(s.loop->myDrawLine2D->LineStarted()) << "the player's drawer draws nothing";
  EXPECT_TRUE(s.g.ui.demoOverlay->ActiveInHierarchy());

  // Without a line the ball misses: the demo starts again at 0, and no game ends.
  s.demo->myLines = nullptr;
  ASSERT_TRUE(s.Until([&] { return s.loop->myScore == 0; }, 10));
  EXPECT_EQ(s.loop->myGameState, GameState::Demo);
  EXPECT_FALSE(s.WindowShown("end"));
  EXPECT_EQ(MySavedData::Instance()->BestScore, 5);
}

// Nothing of the player's changes in a demo, in memory or on disk, though it plays long enough to
// pass where gems are offered and to miss.
TEST(DemoMode, LeavesThePlayersRecordAlone) {
  DemoScene s;
  const std::string fileBefore = s.SavedFile();
  ASSERT_NE(fileBefore.find("\"BestScore\":5"), std::string::npos) << fileBefore;
  const nlohmann::ordered_json before = s.PlayersState();
  s.StartDemo();
  // Long enough for rounds that offer a gem, with the ball flying where the gem would float.
  bool gemOffered = false;
  for (int i = 0; i < int(20 / game_test::kFrame); ++i) {
    s.Step();
    gemOffered |= s.g.gemModel->ActiveSelf();
  }
  EXPECT_FALSE(gemOffered) << "no gem is offered in a demo";
  // And a miss, which in a game would end it with the best score and the leaderboard.
  s.demo->myLines = nullptr;
  ASSERT_TRUE(s.Until([&] { return s.loop->myScore == 0; }, 10));
  s.Seconds(2);
  const nlohmann::ordered_json after = s.PlayersState();
  for (const auto& [field, value] : before.items())
    EXPECT_EQ(after[field], value) << field << " changed in the demo";
  EXPECT_EQ(s.SavedFile(), fileBefore);
  EXPECT_EQ(s.loop->myGameState, GameState::Demo) << "a pause does not end the demo";
}

// The per-frame upkeep stays frozen in demo mode, and comes back with the game a tap starts.
TEST(DemoMode, KeepsTheUpkeepFrozenUntilATapStartsAGame) {
  DemoScene s;
  s.StartDemo();
  const std::string gemsLabel = s.g.ui.gemsText->text;
  const engine::Sprite soundPicture = s.g.ui.soundIcon->sprite;
  engine::GameObject* wall = s.g.rightSide;
  const Vec3 wallAt = wall->GetTransform().LocalPosition();
  // What the upkeep would put right within a frame.
  struct Case {
    const char* what;
    bool (*refreshed)(DemoScene&, const std::string&, const engine::Sprite&, const Vec3&);
  };
  const Case cases[] = {
      {"gem label", [](DemoScene& d, const std::string& was, const engine::Sprite&,
                       const Vec3&) { return d.g.ui.gemsText->text != was; }},
      {"sound picture", [](DemoScene& d, const std::string&, const engine::Sprite& was,
                           const Vec3&) { return !(d.g.ui.soundIcon->sprite == was); }},
      {"side wall", [](DemoScene& d, const std::string&, const engine::Sprite&, const Vec3& was) {
         return d.g.rightSide->GetTransform().LocalPosition() != was;
       }}};
  auto record = MySavedData::Instance();
  record->Gems += 5;
  record->SoundIsOn = !record->SoundIsOn;
  wall->GetTransform().SetLocalPosition(wallAt + Vec3(3, 0, 0));
  const Vec3 movedWall = wall->GetTransform().LocalPosition();
  s.Seconds(2);
  for (const Case& c : cases)
    EXPECT_FALSE(c.refreshed(s, gemsLabel, soundPicture, movedWall)) << c.what << " in demo";
  EXPECT_FALSE(s.g.ui.demoButton->Object()->ActiveSelf());

  // A tap anywhere (here over the playfield's middle, where no control lies in a game) plays.
  const float frames = s.loop->myDemoTimer;
  EXPECT_GT(frames, 1.9f) << "the demo's clock runs";
  s.harness.Tap(s.ScreenOf(s.World({-5, 3})));
  ASSERT_EQ(s.loop->myGameState, GameState::Playing);
  EXPECT_EQ(s.loop->myScore, 0);
  EXPECT_EQ(s.g.ui.scoreText->text, "0");
  EXPECT_FALSE(s.g.ui.demoOverlay->ActiveInHierarchy());
  EXPECT_TRUE(s.g.ui.demoButton->Object()->ActiveSelf()) << "back for the next intro";
  ASSERT_TRUE(s.demo->MyBar());
  EXPECT_FALSE(s.demo->MyBar()->ActiveSelf()) << "the demo's line goes with it";
  for (const Case& c : cases)
    EXPECT_TRUE(c.refreshed(s, gemsLabel, soundPicture, movedWall)) << c.what << " in the game";
  EXPECT_EQ(wall->GetTransform().LocalPosition(), wallAt);

  // The game that starts is the player's: their line is drawn and counted, and a miss ends it
  // with the best score kept.
  ASSERT_TRUE(s.UntilThrown());
  s.DrawLine({-7, -12}, {-4, -12});
  EXPECT_TRUE(s.loop->myDrawLine2D->LineStarted());
  EXPECT_EQ(s.loop->myNumLinesDrawn, 1);
  ASSERT_TRUE(s.Until([&] { return s.loop->myGameState == GameState::End; }, 5));
  EXPECT_EQ(record->BestScore, 5);
  EXPECT_TRUE(s.WindowShown("end"));
}

}  // namespace demo_mode_test
