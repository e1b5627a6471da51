// The game played end to end through its automation interface: each test runs the real binary
// on a script (from this folder, or put together here from a dumped layout) in a fresh data
// folder, and checks the state dumps it leaves. Every run is headless on the fixed frame step
// with seed 1, so the same script plays the same game every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

using json = nlohmann::ordered_json;

using e2e::Join;

// A straight line drawn with the script's finger, in the rules' world units.
json DrawLine(double x0, double y0, double x1, double y1) {
  return json::array(
      {{{"finger_down", {x0, y0}}}, {{"finger_move", {x1, y1}}}, {{"finger_up", true}}});
}

bool Played(const json& dump, const std::string& sound) {
  const json& sounds = dump["sounds"];
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

bool WindowShown(const json& dump, const char* name) {
  return dump["windows"][name].get<bool>();
}

const json* FindButton(const json& dump, const std::string& name) {
  for (const json& b : dump["buttons"])
    if (b["name"] == name) return &b;
  return nullptr;
}

// A record as the game saves it, written before the run: a player who has had the instructions.
void WriteReturningPlayersRecord(const std::string& dataDir) {
  std::ofstream(dataDir + "/gamesavedata.json") << R"({"InstructionsShownOnce":true})";
}

// Press play and wait for the first game's overlay to hold the first ball at its apex.
json UpToTheHeldBall() {
  return Join(e2e::LoadScript("open_intro.json"), json::parse(R"([{"press": "PlayButton"},
                              {"until": "instructions:Showing", "timeout": 6},
                              {"frames": 1}])"));
}

// Lines that score from the first round's layout (hoop at column 0, ball held above column 4),
// found by drawing them through the real game: a bar under the held ball, sloping down towards
// the hoop, at steeper and steeper angles until one swish and one basket off the rim are found.
struct Shot {
  json line;
  json dump;  // the state once the ball has landed
};
struct Shots {
  std::optional<Shot> swish, rim;
  std::string tried;  // what each angle gave, for the failure message
};

const Shots& FirstRoundShots() {
  static const Shots shots = [] {
    Shots found;
    e2e::TempFolder probeData;
    const json probeSteps = Join(UpToTheHeldBall(), json::parse(R"([{"dump": "held.json"}])"));
    const e2e::RunResult probe = e2e::RunScript(probeSteps, probeData.Path());
    const json& held = probe.Dump("held.json");
    if (!held.is_object()) return found;
    const double ballX = held["balls"][0]["position"][0], ballY = held["balls"][0]["position"][1];
    const double hoopX = held["hoop"]["position"][0];
    const double towardsHoop = hoopX < ballX ? -1 : 1;
    constexpr double kDrop = 2.5, kHalfLength = 1.5;
    for (int degrees = 15; degrees <= 65 && !(found.swish && found.rim); degrees += 5) {
      const double a = degrees * M_PI / 180;
      const double cx = ballX, cy = ballY - kDrop;
      const double dx = std::cos(a) * kHalfLength * towardsHoop, dy = std::sin(a) * kHalfLength;
      // From the high end, away from the hoop, down to the low end near it.
      const json line = DrawLine(cx - dx, cy + dy, cx + dx, cy - dy);
      e2e::TempFolder data;
      const json steps = Join(Join(UpToTheHeldBall(), line),
                              json::parse(R"([{"until": "ball:landed", "timeout": 6}])"));
      const e2e::RunResult run = e2e::RunScript(steps, data.Path());
      if (run.exitCode != 0 || !run.dump.is_object()) continue;
      const int score = run.dump["score"];
      // Appended piece by piece: GCC 12 warns falsely on a literal + a temporary string.
      found.tried.append(" ")
          .append(std::to_string(degrees))
          .append("°:")
          .append(std::to_string(score));
      if (score == 2 && !found.swish) found.swish = Shot{line, run.dump};
      if (score == 1 && !found.rim && Played(run.dump, "HitRim")) found.rim = Shot{line, run.dump};
    }
    return found;
  }();
  return shots;
}

// A step that cannot be done ends the run with its number and text, and the final dump is still
// written: what the game looked like when the script went wrong.
TEST(EndToEnd, AStepThatCannotBeDoneStopsTheRunAndStillDumps) {
  e2e::TempFolder data;
  const json steps = json::parse(R"([{"frames": 2}, {"press": "NoSuchButton"}, {"frames": 500}])");
  const e2e::RunResult run = e2e::RunScript(steps, data.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find(R"(step 2 {"press":"NoSuchButton"}: no button named 'NoSuchButton')"),
            std::string::npos)
      << run.errors;
  ASSERT_TRUE(run.dump.is_object()) << run.errors;
  EXPECT_LT(run.dump["frame"].get<int>(), 10);  // the frames after the failed step never ran

  // A script that is not one is refused before the game starts; so is one that is not there.
  std::ofstream(data.File("bad.json")) << R"([{"press": "PlayButton"}, {"wait": "soon"}])";
  const e2e::RunResult bad =
      e2e::RunBinary({"--headless", "--no-render", "--script", data.File("bad.json")}, data.Path());
  EXPECT_EQ(bad.exitCode, 3);
  EXPECT_NE(bad.errors.find(R"(step 2 {"wait":"soon"}: "wait" must be a number)"),
            std::string::npos)
      << bad.errors;
  const e2e::RunResult missing = e2e::RunBinary(
      {"--headless", "--no-render", "--script", data.File("none.json")}, data.Path());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("cannot open the script"), std::string::npos) << missing.errors;

  // The frame limit cuts a script short, and says where.
  const e2e::RunResult capped =
      e2e::RunScript(json::parse(R"([{"wait": 30}])"), data.Path(), 1, {"--frames", "50"});
  EXPECT_EQ(capped.exitCode, 3);
  EXPECT_NE(capped.errors.find(R"(step 1 {"wait":30}: the frame limit of 50 frames ran out)"),
            std::string::npos)
      << capped.errors;
  EXPECT_EQ(capped.dump["frame"], 50);

  // A button that is there but under a closed window cannot be pressed either.
  const e2e::RunResult hidden = e2e::RunScript(
      Join(e2e::LoadScript("open_intro.json"), json::parse(R"([{"press": "ReplayButton"}])")),
      data.Path());
  EXPECT_EQ(hidden.exitCode, 3);
  EXPECT_NE(hidden.errors.find("the button 'ReplayButton' cannot be pressed"), std::string::npos)
      << hidden.errors;
}

TEST(EndToEnd, FreshRecordsFirstGameHoldsTheBallUnderTheOverlayUntilALineIsDrawn) {
  e2e::TempFolder data;
  const e2e::RunResult run =
      e2e::RunScript(e2e::LoadScript("first_game_overlay.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // Before the apex drawing is locked: a finger on the screen draws nothing.
  const json& rising = run.Dump("while_rising.json");
  EXPECT_EQ(rising["state"], "Playing");
  EXPECT_EQ(rising["instructions"], "NotShowing");
  EXPECT_EQ(rising["line"]["bars"], 0);
  EXPECT_EQ(rising["record"]["InstructionsShownOnce"], false);
  EXPECT_GT(rising["balls"][0]["velocity"][1].get<double>(), 0);

  // At the apex the ball hangs, the overlay shows and both instruction flags are set.
  const json& held = run.Dump("held.json");
  EXPECT_EQ(held["instructions"], "Showing");
  EXPECT_EQ(held["balls"][0]["useGravity"], false);
  EXPECT_EQ(held["balls"][0]["velocity"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(held["record"]["InstructionsShownOnce"], true);
  EXPECT_EQ(held["record"]["InstructionsShown"], true);
  const json& rounds = held["rounds"];
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0]["score"], 0);
  EXPECT_EQ(rounds[0]["left"], true);
  EXPECT_EQ(rounds[0]["hoopColumn"], 0);
  EXPECT_EQ(rounds[0]["hoopAngle"], -89.0);
  EXPECT_EQ(rounds[0]["thrownColumns"], json::array({4}));

  // A tap is no line: the ball stays where it hangs. The tap's one point lies where the script's
  // finger went, in the rules' frame.
  const json& tapped = run.Dump("after_tap.json");
  EXPECT_EQ(tapped["instructions"], "Showing");
  EXPECT_EQ(tapped["balls"][0]["position"], held["balls"][0]["position"]);
  ASSERT_EQ(tapped["line"]["points"].size(), 1u);
  EXPECT_NEAR(tapped["line"]["points"][0][0].get<double>(), -6, 0.01);
  EXPECT_NEAR(tapped["line"]["points"][0][1].get<double>(), -4, 0.01);

  // A drawn line lets it fall. It was drawn in pixels from the screen's centre, which is the
  // rules' origin, leftwards.
  const json& drawn = run.Dump("after_line.json");
  EXPECT_EQ(drawn["instructions"], "NotShowing");
  EXPECT_EQ(drawn["balls"][0]["useGravity"], true);
  EXPECT_EQ(drawn["line"]["bars"], 1);
  const json& points = drawn["line"]["points"];
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0][0].get<double>(), 0, 0.05);
  EXPECT_NEAR(points[0][1].get<double>(), 0, 0.05);
  EXPECT_LT(points[1][0].get<double>(), -2);
  EXPECT_NEAR(points[1][1].get<double>(), 0, 0.05);

  // It missed (the line was far off): the game is over, and the record on disk says the
  // instructions were seen.
  EXPECT_EQ(run.dump["state"], "End");
  EXPECT_TRUE(WindowShown(run.dump, "end"));
  const json& files = run.dump["files"];
  EXPECT_NE(std::find(files.begin(), files.end(), "gamesavedata.json"), files.end());
}

TEST(EndToEnd, ASwishScoresTwoAndShowsTheLabelARimTouchCostsTheSwish) {
  const Shots& shots = FirstRoundShots();
  ASSERT_TRUE(shots.swish) << "no line from the first round's layout swished; tried" << shots.tried;
  const json& swish = shots.swish->dump;
  EXPECT_EQ(swish["score"], 2);
  EXPECT_EQ(swish["labels"]["score"]["text"], "2");
  EXPECT_EQ(swish["labels"]["swish"]["visible"], true);
  EXPECT_EQ(swish["state"], "Playing");
  // The landing of a scored ball laid out the next round, from the new score: the other side.
  ASSERT_EQ(swish["rounds"].size(), 2u);
  EXPECT_EQ(swish["rounds"][1]["score"], 2);
  EXPECT_EQ(swish["rounds"][1]["left"], false);
  EXPECT_EQ(swish["rounds"][1]["hoopAngle"], 89.0);

  ASSERT_TRUE(shots.rim) << "no line from the first round's layout scored off the rim; tried"
                         << shots.tried;
  const json& rim = shots.rim->dump;
  EXPECT_EQ(rim["score"], 1);
  EXPECT_EQ(rim["labels"]["score"]["text"], "1");
  EXPECT_EQ(rim["labels"]["swish"]["visible"], false);
  EXPECT_TRUE(Played(rim, "MakeBasket"));
}

TEST(EndToEnd, AMissEndsTheGameKeepsTheBestAndTheNextGameOpensTheSameWay) {
  const Shots& shots = FirstRoundShots();
  ASSERT_TRUE(shots.swish) << "no scoring line; tried" << shots.tried;
  e2e::TempFolder data;
  // Swish in the first round, draw nothing in the second: the ball lands without scoring.
  const json steps = Join(Join(UpToTheHeldBall(), shots.swish->line), json::parse(R"([
      {"until": "state:End", "timeout": 12},
      {"wait": 0.6},
      {"dump": "first_end.json"},
      {"press": "ReplayButton"},
      {"dump": "hoop_sliding.json"},
      {"until": "hoop:still", "timeout": 2},
      {"until": "ball:rising", "timeout": 2},
      {"dump": "second_game.json"},
      {"until": "state:End", "timeout": 8},
      {"wait": 0.6}])"));
  const e2e::RunResult run = e2e::RunScript(steps, data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const json& first = run.Dump("first_end.json");
  EXPECT_EQ(first["state"], "End");
  EXPECT_EQ(first["score"], 2);
  EXPECT_EQ(first["record"]["BestScore"], 2);
  EXPECT_EQ(first["labels"]["summary"]["text"], "Score\n2\n\nBest\n2");
  EXPECT_TRUE(WindowShown(first, "end"));

  // The second game starts as every game does: hoop on the left at column 0, ball from column 4,
  // and no overlay this time (it was shown in this run already).
  EXPECT_NE(run.Dump("hoop_sliding.json")["hoop"]["rotation"][1].get<double>(), -89.0);
  const json& second = run.Dump("second_game.json");
  EXPECT_EQ(second["state"], "Playing");
  EXPECT_EQ(second["score"], 0);
  EXPECT_EQ(second["instructions"], "NotShowing");
  const json& opening = second["rounds"].back();
  EXPECT_EQ(opening["score"], 0);
  EXPECT_EQ(opening["left"], true);
  EXPECT_EQ(opening["hoopColumn"], 0);
  EXPECT_EQ(opening["hoopHeight"], 0);
  EXPECT_EQ(opening["hoopAngle"], -89.0);
  EXPECT_EQ(opening["thrownColumns"], json::array({4}));
  EXPECT_EQ(second["hoop"]["position"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(second["hoop"]["rotation"], json::array({0.0, -89.0, 0.0}));
  EXPECT_EQ(second["balls"][0]["position"][0], 4.0);

  // The second game ends with 0: the best stays 2 and the summary says so.
  EXPECT_EQ(run.dump["state"], "End");
  EXPECT_EQ(run.dump["score"], 0);
  EXPECT_EQ(run.dump["record"]["BestScore"], 2);
  EXPECT_EQ(run.dump["labels"]["summary"]["text"], "Score\n0\n\nBest\n2");
  std::ifstream saved(data.File("gamesavedata.json"));
  ASSERT_TRUE(saved) << "the record was not saved at quit";
  EXPECT_EQ(json::parse(saved)["BestScore"], 2);
}

// The demo button starts a game the game plays by itself, with lines of its own, that keeps off
// the player's record and the services; a tap anywhere then starts the player's game.
TEST(EndToEnd, TheDemoPlaysByItselfUntilATapStartsAGame) {
  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const e2e::RunResult run = e2e::RunScript(e2e::LoadScript("demo_button.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const json& intro = run.Dump("intro.json");
  const json& demo = run.Dump("demo.json");
  ASSERT_TRUE(intro.is_object() && demo.is_object());
  EXPECT_EQ(demo["state"], "Demo");
  const json* demoButton = FindButton(demo, "DemoButton");
  ASSERT_TRUE(demoButton);
  EXPECT_EQ((*demoButton)["active"], false);
  EXPECT_FALSE(WindowShown(demo, "intro"));
  EXPECT_TRUE(WindowShown(demo, "playing")) << "the demo's score shows";
  EXPECT_TRUE(Played(demo, "Bounce")) << "a ball bounced off a demo line";
  EXPECT_TRUE(Played(demo, "MakeBasket"));
  EXPECT_GT(demo["rounds"].size(), 3u);
  EXPECT_EQ(demo["line"]["bars"], 0) << "the player's drawer draws nothing";

  // What the player and the services keep is as the intro left it.
  json record = demo["record"], introRecord = intro["record"];
  record.erase("ModalWindowsActive");
  introRecord.erase("ModalWindowsActive");
  for (const auto& [field, value] : introRecord.items())
    EXPECT_EQ(record[field], value) << field << " changed in the demo";
  EXPECT_EQ(demo["leaderboard"]["reported"], intro["leaderboard"]["reported"]);
  EXPECT_EQ(demo["ads"], intro["ads"]);
  EXPECT_EQ(demo["gem"]["visible"], false);

  // The tap starts a game of the player's own, which ends as games do; the intro after it has
  // its demo button again.
  const json& game = run.Dump("game.json");
  EXPECT_EQ(game["state"], "Playing");
  EXPECT_EQ(game["score"], 0);
  EXPECT_EQ(game["rounds"].back()["score"], 0);
  EXPECT_EQ(run.dump["state"], "End");
  EXPECT_EQ(run.dump["leaderboard"]["reported"].size(), 1u) << "the player's game is reported";
  EXPECT_TRUE(WindowShown(run.dump, "intro"));
  const json* back = FindButton(run.dump, "DemoButton");
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["pressable"], true) << "back at the intro";
}

TEST(EndToEnd, TheHomeButtonGoesBackToTheIntro) {
  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const e2e::RunResult run = e2e::RunScript(e2e::LoadScript("home_button.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // A returning player who starts a line while the first ball rises gets no overlay: the ball
  // flies on and lands.
  const json& end = run.Dump("end.json");
  EXPECT_EQ(end["instructions"], "NotShowing");
  EXPECT_TRUE(WindowShown(end, "end"));
  EXPECT_FALSE(WindowShown(end, "intro"));

  EXPECT_TRUE(WindowShown(run.dump, "intro"));
  EXPECT_FALSE(WindowShown(run.dump, "end"));
  EXPECT_FALSE(WindowShown(run.dump, "playing"));
  // The intro changes no state: it stays End until the next game.
  EXPECT_EQ(run.dump["state"], "End");
  const json* play = FindButton(run.dump, "PlayButton");
  ASSERT_TRUE(play);
  EXPECT_EQ((*play)["pressable"], true);
  EXPECT_EQ(run.dump["startBall"]["active"], true);
}

// Minimising saves the record; restoring clears the run's instruction flag, so the overlay holds
// the first ball again. Moving the wall clock on makes the rating request due when the intro
// opens again.
TEST(EndToEnd, PauseSavesTheRecordAndTheClockStepMakesTheRatingRequestDue) {
  e2e::TempFolder fresh;
  const e2e::RunResult minimised = e2e::RunScript(
      Join(e2e::LoadScript("open_intro.json"),
           json::parse(R"([{"pause": true}, {"dump": "paused.json"}, {"quit": true}])")),
      fresh.Path());
  ASSERT_EQ(minimised.exitCode, 0) << minimised.errors;
  const json& files = minimised.Dump("paused.json")["files"];
  EXPECT_NE(std::find(files.begin(), files.end(), "gamesavedata.json"), files.end()) << files;

  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const e2e::RunResult run = e2e::RunScript(e2e::LoadScript("pause_and_clock.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.Dump("paused.json")["record"]["InstructionsShown"], true);  // begun while rising
  EXPECT_EQ(run.Dump("resumed.json")["record"]["InstructionsShown"], false);

  EXPECT_TRUE(WindowShown(run.dump, "intro"));
  EXPECT_TRUE(WindowShown(run.dump, "rating"));
  // The request's date moved on with the clock: three minutes past the run's start.
  EXPECT_GT(run.dump["record"]["Date_RatingRequest_Shown"].get<std::string>(),
            run.dump["record"]["Date_Interstitial_Shown"].get<std::string>());
}

const json* FindOption(const json& dump, const std::string& name) {
  for (const json& o : dump["options"])
    if (o["name"] == name) return &o;
  return nullptr;
}

// The chooser through the script's swipe, page tap and the unlock button: a player with just
// enough gems unlocks the ball tapped; a player without them hears the glitch; the record saved
// at quit keeps the unlock for the next run.
TEST(EndToEnd, TheBallChooserGlidesUnlocksAndRefusesThroughItsSteps) {
  struct Case {
    const char* record;
    bool unlocks;
  } cases[] = {{R"({"InstructionsShownOnce":true})", false},
               {R"({"InstructionsShownOnce":true,"Gems":3})", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.record);
    e2e::TempFolder data;
    std::ofstream(data.File("gamesavedata.json")) << k.record;
    const e2e::RunResult run = e2e::RunScript(e2e::LoadScript("ball_chooser.json"), data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const json& cherry = run.Dump("cherry.json");
    EXPECT_EQ(cherry["chooser"]["state"], "Idle");
    EXPECT_EQ(cherry["chooser"]["centred"], "Cherry");
    EXPECT_EQ(cherry["chooser"]["selected"], "Basketball");
    EXPECT_NEAR(cherry["chooser"]["normalizedPosition"].get<double>(), 1.0 / 14, 1e-5);
    ASSERT_EQ(cherry["options"].size(), 15u);
    EXPECT_EQ(cherry["options"][0]["name"], "Basketball");
    EXPECT_EQ(cherry["options"][0]["unlocked"], true);
    const json* option = FindOption(cherry, "Cherry");
    ASSERT_TRUE(option);
    EXPECT_EQ((*option)["unlocked"], false);
    EXPECT_EQ((*option)["cost"], 3);

    const json& pressed = run.Dump("after_press.json");
    EXPECT_EQ((*FindOption(pressed, "Cherry"))["unlocked"], k.unlocks);
    EXPECT_EQ(pressed["record"]["Gems"], 0);
    EXPECT_EQ(pressed["chooser"]["selected"], k.unlocks ? "Cherry" : "Basketball");
    EXPECT_EQ(Played(pressed, "Glitch"), !k.unlocks);

    // A quick swipe to the left coasts on past a few pages and settles on one.
    const json& swiped = run.Dump("after_swipe.json");
    EXPECT_EQ(swiped["chooser"]["state"], "Idle");
    const double at = swiped["chooser"]["normalizedPosition"].get<double>() * 14;
    EXPECT_NEAR(at, std::round(at), 1e-3) << "on a page";
    EXPECT_GT(at, 2) << "carried past the next pages";

    // Saved at quit: the unlock is there for the next run.
    std::ifstream saved(data.File("gamesavedata.json"));
    const json record = json::parse(saved, nullptr, false);
    const json balls = record.value("myUnlockedBalls", json::array());
    EXPECT_EQ(std::find(balls.begin(), balls.end(), "Cherry") != balls.end(), k.unlocks);
  }
}

// A swipe must move the chooser: one that starts beside the pages (left of the first, centred
// at the intro) drags nothing and fails, naming the step (the chooser test swipes over them).
TEST(EndToEnd, ASwipeThatMovesNothingFails) {
  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const e2e::RunResult beside =
      e2e::RunScript(Join(e2e::LoadScript("open_intro.json"),
                          json::parse(R"([{"swipe": [2, 600], "seconds": 0.2}, {"frames": 500}])")),
                     data.Path());
  EXPECT_EQ(beside.exitCode, 3) << beside.errors;
  EXPECT_NE(beside.errors.find(R"({"swipe":[2,600],"seconds":0.2}: swiped from pixel column 2)"),
            std::string::npos)
      << beside.errors;
  EXPECT_NE(beside.errors.find("the ball chooser did not move"), std::string::npos)
      << beside.errors;
  EXPECT_NEAR(beside.dump["chooser"]["normalizedPosition"].get<double>(), 0, 1e-6);
}

// "hoop:still" waits for the round's slide to finish: straight after the play press the hoop has
// not yet begun to move, and the wait must not end there.
TEST(EndToEnd, HoopStillWaitsForTheSlideToFinish) {
  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const e2e::RunResult run = e2e::RunScript(
      Join(e2e::LoadScript("open_intro.json"),
           json::parse(R"([{"press": "PlayButton"}, {"until": "hoop:still", "timeout": 2},
                           {"dump": "still.json"}])")),
      data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const json& still = run.Dump("still.json");
  EXPECT_EQ(still["hoop"]["position"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(still["hoop"]["rotation"], json::array({0.0, -89.0, 0.0})) << "the slide is over";
}

// --games ends the run once that many games are over, before the script's own end.
TEST(EndToEnd, TheGameLimitEndsTheRun) {
  e2e::TempFolder data;
  WriteReturningPlayersRecord(data.Path());
  const json steps = Join(e2e::LoadScript("home_button.json"),
                          json::parse(R"([{"press": "PlayButton"}, {"wait": 30}])"));
  const e2e::RunResult limited = e2e::RunScript(steps, data.Path(), 1, {"--games", "1"});
  ASSERT_EQ(limited.exitCode, 0) << limited.errors;
  EXPECT_EQ(limited.dump["state"], "End");
  EXPECT_TRUE(WindowShown(limited.dump, "end"));  // the home step never ran
  EXPECT_EQ(limited.dumps.count("end.json"), 0u);
}

// The built-in player plays whole games through the real game, first game's overlay included,
// stops drawing at the score limit, and ends with one JSON line of its figures; its progress
// line stays off a terminal that is not one.
TEST(EndToEnd, AutoplayPlaysTheGamesAndEndsWithItsFigures) {
  e2e::TempFolder data;
  const e2e::RunResult run = e2e::RunBinary(
      {"--headless", "--no-render", "--autoplay", "--games", "3", "--seed", "4", "--max-score",
       "12", "--data-dir", data.Path(), "--dump-state", data.File("dump.json")},
      data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output.find('\r'), std::string::npos) << "no progress line off a terminal";
  const std::string last = run.output.substr(run.output.rfind('\n', run.output.size() - 2) + 1);
  const json figures = json::parse(last, nullptr, false);
  ASSERT_TRUE(figures.is_object()) << run.output;
  EXPECT_EQ(figures["games"], 3);
  const int rounds = figures["rounds"], baskets = figures["baskets"];
  EXPECT_GE(rounds, 3 * 6);  // at least 12 points a game, two at most a basket
  EXPECT_GE(baskets, rounds - 3) << "one miss a game at most: " << last;
  int bandRounds = 0;
  for (const char* band : {"0-4", "5-9", "10-14", "15+"})
    bandRounds += figures["by_band"][band]["rounds"].get<int>();
  EXPECT_EQ(bandRounds, rounds);
  EXPECT_LE(figures["best"].get<int>(), 13);  // let go at 12: a swish at 11 is the most
  EXPECT_GT(figures["frames"].get<int>(), 0);
  EXPECT_NEAR(figures["sim_seconds"].get<double>(), figures["frames"].get<int>() * 0.02, 0.1);
  for (const char* key : {"swishes", "gems", "mean_score", "wall_seconds"})
    EXPECT_TRUE(figures.contains(key)) << key;
  std::ifstream dumped(data.File("dump.json"));
  const json dump = json::parse(dumped, nullptr, false);
  EXPECT_EQ(dump["state"], "End");
  EXPECT_EQ(dump["record"]["BestScore"], figures["best"]);
}

// Beside a script the built-in player draws the lines and starts the games it may; the script's
// waits see its baskets, swishes, gems and score, and the last game's end window stays up until
// the script is done with it.
TEST(EndToEnd, AScriptBesideTheBuiltInPlayerWaitsForItsBasketsSwishesAndGems) {
  e2e::TempFolder data;
  const e2e::RunResult run = e2e::RunScript(
      json::parse(R"([{"until": "basket:made", "timeout": 30}, {"dump": "basket.json"},
                      {"until": "basket:swish", "timeout": 60}, {"dump": "swish.json"},
                      {"until": "gem:taken", "timeout": 120}, {"dump": "gem.json"},
                      {"until": "score:6", "timeout": 120}, {"dump": "score.json"},
                      {"until": "state:End", "timeout": 300}, {"wait": 3}])"),
      data.Path(), 1, {"--autoplay", "--games", "1", "--max-score", "20", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const json& basket = run.Dump("basket.json");
  EXPECT_GE(basket["score"].get<int>(), 1);
  EXPECT_TRUE(Played(basket, "MakeBasket"));
  const json& swish = run.Dump("swish.json");
  EXPECT_EQ(swish["labels"]["swish"]["visible"], true) << "the frame the swish went in";
  const json& gem = run.Dump("gem.json");
  EXPECT_TRUE(Played(gem, "HitGem"));
  EXPECT_GT(gem["record"]["Gems"].get<int>(), swish["record"]["Gems"].get<int>());
  EXPECT_GE(run.Dump("score.json")["score"].get<int>(), 6);
  EXPECT_EQ(run.dump["state"], "End");
  EXPECT_TRUE(WindowShown(run.dump, "end")) << "the player started no second game";
  EXPECT_EQ(run.dump["record"]["BestScore"], run.dump["score"]);

  // A moment that never comes fails the wait, saying what it waited for.
  e2e::TempFolder idle;
  const e2e::RunResult never = e2e::RunScript(
      json::parse(
          R"([{"until": "state:Intro", "timeout": 2}, {"until": "gem:taken", "timeout": 1}])"),
      idle.Path());
  EXPECT_EQ(never.exitCode, 3);
  EXPECT_NE(never.errors.find("timed out after 1 s waiting for gem:taken (the state is Intro"),
            std::string::npos)
      << never.errors;
  // The script's finger would draw over the player's lines.
  const e2e::RunResult drawing = e2e::RunScript(
      json::parse(R"([{"frames": 1}, {"finger_down": [0, 0]}])"), idle.Path(), 1, {"--autoplay"});
  EXPECT_EQ(drawing.exitCode, 3);
  EXPECT_NE(drawing.errors.find("step 2"), std::string::npos) << drawing.errors;
}

}  // namespace
