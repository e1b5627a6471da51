// The phone's services end to end: advert and rating pacing on the moved wall clock, the score
// reports, and the links, each run through the real binary on a script with the stand-ins set
// from the command line (--ads, --leaderboard), and read back from the state dumps.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

using json = nlohmann::ordered_json;

using e2e::Join;

// The game under way ends at once: a tap while the first ball rises (so no overlay holds it), no
// line, and the ball lands unscored.
json EndTheGame() {
  return json::parse(R"([
      {"until": "ball:rising", "timeout": 2},
      {"finger_down": [-6, 0]},
      {"finger_up": true},
      {"until": "state:End", "timeout": 8},
      {"wait": 0.6}])");
}

// A game started by the named button that ends at once.
json QuickGame(const std::string& button) {
  json steps = EndTheGame();
  steps.insert(steps.begin(), json{{"press", button}});
  return steps;
}

json Steps(const char* text) {
  return json::parse(text);
}

// A player who has had the instructions, with whatever else the record should hold.
void WriteRecord(const std::string& dataDir, const std::string& members = "") {
  std::ofstream(dataDir + "/gamesavedata.json")
      << "{\"InstructionsShownOnce\":true" << (members.empty() ? "" : "," + members) << "}";
}

bool Pressable(const json& dump, const std::string& name) {
  for (const json& b : dump["buttons"])
    if (b["name"] == name) return b["pressable"].get<bool>();
  return false;
}

const json& Record(const json& dump) {
  return dump["record"];
}

// Both pacing clocks start at the app's start; a clock that still reads the same as the other
// was not reset.
std::string AdvertClock(const json& dump) {
  return Record(dump)["Date_Interstitial_Shown"];
}
std::string RatingClock(const json& dump) {
  return Record(dump)["Date_RatingRequest_Shown"];
}

const char* const kStore = "https://play.google.com/store/apps/details?id=com.quellmoor.bankshot";

// The demo never asks the advert pacing; the tap that leaves it is a press of play, which a due
// advert takes: the demo goes on under it and after it, and the next tap plays.
TEST(EndToEndServices, ADueAdvertTakesTheTapThatLeavesTheDemo) {
  e2e::TempFolder data;
  WriteRecord(data.Path());
  const e2e::RunResult run = e2e::RunScript(e2e::LoadScript("demo_advert.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const json& demo = run.Dump("demo.json");
  EXPECT_EQ(demo["ads"]["interstitial"], "loaded");
  EXPECT_EQ(AdvertClock(demo), RatingClock(demo)) << "the demo's rounds count for no advert";

  const json& advert = run.Dump("advert.json");
  EXPECT_EQ(advert["state"], "Demo");
  EXPECT_EQ(advert["ads"]["interstitial"], "showing");
  EXPECT_GT(AdvertClock(advert), RatingClock(advert));
  const json& closed = run.Dump("closed.json");
  EXPECT_EQ(closed["state"], "Demo");
  EXPECT_GT(closed["rounds"].size(), demo["rounds"].size()) << "the demo plays on";
  EXPECT_TRUE(Pressable(closed, "DemoOverlay"));

  const json& played = run.Dump("played.json");
  EXPECT_EQ(played["state"], "Playing");
  EXPECT_EQ(played["score"], 0);
  EXPECT_NE(played["ads"]["interstitial"], "showing");
}

// No advert in the first two minutes; after that a loaded one takes the play press, holds the
// game beneath until closed, and the next press plays.
TEST(EndToEndServices, AnInterstitialTakesThePlayPressOnlyAfterTwoMinutes) {
  e2e::TempFolder data;
  WriteRecord(data.Path());
  const e2e::RunResult run =
      e2e::RunScript(e2e::LoadScript("interstitial_pacing.json"), data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const json& early = run.Dump("one_minute.json");
  EXPECT_EQ(early["state"], "Playing");
  EXPECT_EQ(early["ads"]["interstitial"], "loaded");  // there was one to show, and it was not
  EXPECT_EQ(early["ads"]["banner"], true);
  EXPECT_EQ(AdvertClock(early), RatingClock(early));

  // Three minutes in: the press was the advert's. The game stays over under it, the end window
  // with it, and nothing of the game can be pressed.
  const json& advert = run.Dump("advert.json");
  EXPECT_EQ(advert["state"], "End");
  EXPECT_EQ(advert["ads"]["interstitial"], "showing");
  EXPECT_TRUE(advert["windows"]["end"].get<bool>());
  EXPECT_EQ(advert["rounds"].size(), 1u);
  EXPECT_GT(AdvertClock(advert), RatingClock(advert));
  const json& under = run.Dump("under_advert.json");
  EXPECT_GT(under["frame"].get<int>(), advert["frame"].get<int>() + 40);
  EXPECT_EQ(under["time"], advert["time"]);  // frames went by, the game's clock stood still
  EXPECT_FALSE(Pressable(under, "ReplayButton"));
  EXPECT_TRUE(Pressable(under, "Button_CloseAd"));

  const json& closed = run.Dump("closed.json");
  EXPECT_NE(closed["ads"]["interstitial"], "showing");
  EXPECT_TRUE(Pressable(closed, "ReplayButton"));
  const json& played = run.Dump("played.json");
  EXPECT_EQ(played["state"], "Playing");
  EXPECT_EQ(played["rounds"].size(), 2u);
  EXPECT_FALSE(played["windows"]["end"].get<bool>());  // the game that started closed it
  // The next interstitial was requested at the close and is waiting.
  EXPECT_EQ(played["ads"]["interstitial"], "loaded");
}

// Without a loaded advert the press plays, and the clock is not reset: the next press tries again.
// With one, the intro stays up beneath it. A pause takes the banner down; the resume brings it
// back.
TEST(EndToEndServices, ThePlayPressAtTheIntroWithAndWithoutAnAdvertToShow) {
  const json steps = Steps(R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"pause": true},
      {"dump": "paused.json"},
      {"pause": false},
      {"frames": 2},
      {"dump": "resumed.json"},
      {"clock_minutes": 3},
      {"press": "PlayButton"},
      {"dump": "pressed.json"}])");

  e2e::TempFolder filled;
  WriteRecord(filled.Path());
  const e2e::RunResult fill = e2e::RunScript(steps, filled.Path(), 1, {"--ads", "fill"});
  ASSERT_EQ(fill.exitCode, 0) << fill.errors;
  EXPECT_EQ(fill.Dump("paused.json")["ads"], json({{"banner", false}, {"interstitial", "none"}}));
  EXPECT_EQ(fill.Dump("resumed.json")["ads"], json({{"banner", true}, {"interstitial", "loaded"}}));
  const json& advert = fill.Dump("pressed.json");
  EXPECT_EQ(advert["ads"]["interstitial"], "showing");
  EXPECT_EQ(advert["state"], "Intro");
  EXPECT_TRUE(advert["windows"]["intro"].get<bool>());
  EXPECT_TRUE(advert["rounds"].empty());

  e2e::TempFolder unfilled;
  WriteRecord(unfilled.Path());
  // The press started a game; it ends, and play again tries for an advert once more.
  const json noFillSteps = Join(Join(Join(steps, EndTheGame()), QuickGame("ReplayButton")),
                                Steps(R"([{"dump": "second.json"}, {"ad": "close"}])"));
  const e2e::RunResult nofill =
      e2e::RunScript(noFillSteps, unfilled.Path(), 1, {"--ads", "nofill"});
  const json& played = nofill.Dump("pressed.json");
  EXPECT_EQ(played["state"], "Playing");
  EXPECT_EQ(played["ads"], json({{"banner", false}, {"interstitial", "none"}}));
  EXPECT_EQ(AdvertClock(played), RatingClock(played));
  const json& second = nofill.Dump("second.json");
  EXPECT_EQ(second["rounds"].size(), 2u);  // the next press tried, found none, and played
  EXPECT_EQ(AdvertClock(second), RatingClock(second));
  // There is no advert to close: the step says so and the run stops.
  EXPECT_EQ(nofill.exitCode, 3);
  EXPECT_NE(nofill.errors.find(R"({"ad":"close"}: no advert is showing)"), std::string::npos)
      << nofill.errors;
}

// The rating window comes when the intro opens more than two minutes after the last request came
// due; a rated app never sees it, but its clock is reset all the same.
TEST(EndToEndServices, TheRatingRequestComesAtMostEveryTwoMinutesUntilRated) {
  const json script = e2e::LoadScript("rating_pacing.json");
  // No adverts: their pacing would take the play presses after two minutes.
  const std::vector<std::string> noAdverts = {"--ads", "off"};

  e2e::TempFolder unrated;
  WriteRecord(unrated.Path());
  const json later =
      Join(Join(Join(Steps(R"([{"press": "RatingCloseButton"}, {"wait": 0.6}])"),
                     QuickGame("PlayButton")),
                Steps(R"([{"clock_minutes": 1}, {"press": "HomeButton"},
                                         {"wait": 0.6}, {"dump": "four_minutes.json"}])")),
           Join(QuickGame("PlayButton"), Steps(R"([{"clock_minutes": 1.5}, {"press": "HomeButton"},
                                         {"wait": 0.6}, {"dump": "again.json"},
                                         {"press": "RatingRateButton"}, {"wait": 0.6}])")));
  const e2e::RunResult run = e2e::RunScript(Join(script, later), unrated.Path(), 1, noAdverts);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const json& one = run.Dump("one_minute.json");
  EXPECT_TRUE(one["windows"]["intro"].get<bool>());
  EXPECT_FALSE(one["windows"]["rating"].get<bool>());
  EXPECT_EQ(RatingClock(one), AdvertClock(one));
  const json& three = run.Dump("three_minutes.json");
  EXPECT_TRUE(three["windows"]["rating"].get<bool>());
  EXPECT_TRUE(Pressable(three, "RatingRateButton"));
  EXPECT_GT(RatingClock(three), AdvertClock(three));
  const json& four = run.Dump("four_minutes.json");
  EXPECT_FALSE(four["windows"]["rating"].get<bool>());
  EXPECT_EQ(RatingClock(four), RatingClock(three));
  const json& again = run.Dump("again.json");
  EXPECT_TRUE(again["windows"]["rating"].get<bool>());
  EXPECT_GT(RatingClock(again), RatingClock(four));
  // Rate: the store page, and the record says so.
  EXPECT_FALSE(run.dump["windows"]["rating"].get<bool>());
  EXPECT_EQ(Record(run.dump)["AppWasRated"], true);
  EXPECT_EQ(run.dump["urls"], json::array({kStore}));

  e2e::TempFolder rated;
  WriteRecord(rated.Path(), "\"AppWasRated\":true");
  const e2e::RunResult ratedRun = e2e::RunScript(script, rated.Path(), 1, noAdverts);
  ASSERT_EQ(ratedRun.exitCode, 0) << ratedRun.errors;
  const json& ratedThree = ratedRun.Dump("three_minutes.json");
  EXPECT_FALSE(ratedThree["windows"]["rating"].get<bool>());
  EXPECT_TRUE(ratedThree["windows"]["intro"].get<bool>());
  EXPECT_GT(RatingClock(ratedThree), AdvertClock(ratedThree));
}

// The best score goes to the leaderboard after every game once signed in; a game ended without a
// sign-in reports nothing, then or later.
TEST(EndToEndServices, TheBestScoreIsReportedAfterEachGameOnlyWhenSignedIn) {
  const json opening = Steps(R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"press": "LeaderboardButton"},
      {"wait": 0.2},
      {"dump": "board.json"}])");
  const json games = Join(Join(QuickGame("PlayButton"), Steps(R"([{"dump": "first.json"}])")),
                          QuickGame("ReplayButton"));

  e2e::TempFolder online;
  WriteRecord(online.Path(), "\"BestScore\":7");
  const json closeBoard = Steps(R"([{"press": "Button_CloseLeaderboard"}, {"wait": 0.2}])");
  const e2e::RunResult ok = e2e::RunScript(Join(Join(opening, closeBoard), games), online.Path(), 1,
                                           {"--leaderboard", "ok"});
  ASSERT_EQ(ok.exitCode, 0) << ok.errors;
  EXPECT_EQ(ok.Dump("board.json")["leaderboard"]["signedIn"], true);
  EXPECT_TRUE(Pressable(ok.Dump("board.json"), "Button_CloseLeaderboard"));
  // The best, not the game's 0, after each game.
  EXPECT_EQ(ok.Dump("first.json")["leaderboard"]["reported"], json::array({7}));
  EXPECT_EQ(ok.dump["leaderboard"]["reported"], json::array({7, 7}));

  e2e::TempFolder offline;
  WriteRecord(offline.Path(), "\"BestScore\":7");
  const e2e::RunResult off =
      e2e::RunScript(Join(opening, games), offline.Path(), 1, {"--leaderboard", "offline"});
  ASSERT_EQ(off.exitCode, 0) << off.errors;
  // The button only tried to sign in again; no screen came up over the intro.
  EXPECT_FALSE(Pressable(off.Dump("board.json"), "Button_CloseLeaderboard"));
  EXPECT_TRUE(Pressable(off.Dump("board.json"), "PlayButton"));
  EXPECT_EQ(off.Dump("first.json")["leaderboard"],
            json({{"signedIn", false}, {"reported", json::array()}}));
  EXPECT_EQ(off.dump["leaderboard"]["reported"], json::array());
}

// The intro's links open the maker's pages (each social profile through its app's link, then its
// web address) and the store page, in the order pressed; rating from the intro is remembered. Its
// share button reaches the share, which has nothing to capture without drawing.
TEST(EndToEndServices, TheIntroLinksOpenTheirAddressesInOrderAndShareNeedsADrawnFrame) {
  e2e::TempFolder data;
  const e2e::RunResult run = e2e::RunScript(Steps(R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"press": "FacebookButton"},
      {"press": "TwitterButton"},
      {"press": "WebButton"},
      {"press": "RateButton"},
      {"press": "ShareButton"},
      {"wait": 0.2},
      {"press": "ShareButton"},
      {"wait": 0.2}])"),
                                            data.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.dump["urls"],
            json::array({"fb://profile/100064172845210", "https://www.facebook.com/quellmoor",
                         "twitter://user?screen_name=quellmoor", "https://twitter.com/quellmoor",
                         "https://www.quellmoor.com/", kStore}));
  EXPECT_EQ(Record(run.dump)["AppWasRated"], true);
  // Without drawing there is no frame to share: each press says so, shares nothing, and leaves
  // the next one free to try.
  EXPECT_EQ(run.dump["shares"], json::array());
  int refused = 0;
  for (const json& line : run.dump["log"])
    refused += line["level"] == "error" && line["text"] == "SHARE ERROR: NOTHING WAS DRAWN";
  EXPECT_EQ(refused, 2) << run.dump["log"];
  std::ifstream saved(data.File("gamesavedata.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(json::parse(saved)["AppWasRated"], true);  // kept at quit
}

}  // namespace
