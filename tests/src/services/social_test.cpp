// Settings look-ups, the leaderboard through its stand-in and its database, the share guard and
// text, and the links the game opens.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/base/log.h"
#include "tests/src/services/services_fixture.h"

namespace {
using engine::sdk::LeaderboardMode;
using test_support::ServicesHarness;

// The Android settings must map "Best Score" to this same id, which the look-up test checks; the
// other tests use it to read stored scores straight from the service.
const std::string kBoard = "board-bankshot-android-best-score";

// Only the mode is worth setting here: ServicesHarness overwrites the latencies, link recording
// and data folder, and appends the leaderboard titles itself.
engine::sdk::DeviceServicesOptions Board(LeaderboardMode mode) {
  engine::sdk::DeviceServicesOptions o;
  o.leaderboard = mode;
  return o;
}

TEST(AppSpecific, LeaderboardLookUpTakesTheFirstExactMatch) {
  MyAppSpecific a;
  // Two entries share a name but not an id, so the result shows which one wins.
  a.Leaderboards = {{"Best Score", "first"}, {"Best Score", "second"}, {"Most Gems", "gems"}};
  struct Case {
    std::string name;
    std::optional<std::string> id;
  };
  // A different case, a trailing space and an empty name must each give nullopt, so names are
  // compared whole and unnormalised.
  for (const Case& c :
       {Case{"Best Score", "first"}, Case{"best score", std::nullopt},
        Case{"Best Score ", std::nullopt}, Case{"Most Gems", "gems"}, Case{"", std::nullopt}})
    EXPECT_EQ(a.MyLeaderboardID(c.name), c.id) << c.name;
  EXPECT_EQ(MyAppSpecific{}.MyLeaderboardID("Best Score"), std::nullopt);
  EXPECT_EQ(app_settings::Android().MyLeaderboardID("Best Score"), kBoard);
}

TEST(Leaderboard, AGameEndedBeforeSignInIsNeverReported) {
  ServicesHarness h(Board(LeaderboardMode::Ok));
  MySocial* social = h.built.social;
  // The component's first frame asks for sign-in; its answer has not been taken in yet.
  h.Step();
  social->MyGameCenter_ReportScore("Best Score", 7);
  // The first Settle takes in the sign-in answer; the second would bring out a report that had
  // merely been held back. An empty list after both means the score was dropped, not queued.
  h.Settle();
  h.Settle();
  EXPECT_TRUE(h.services->leaderboard.Reported().empty());
  // Signed in now: only the next game end reports.
  social->MyGameCenter_ReportScore("Best Score", 9.9f);
  // No board in the settings has this name, so the count below stays at one.
  social->MyGameCenter_ReportScore("Unknown Board", 50);
  h.Settle();
  ASSERT_EQ(h.services->leaderboard.Reported().size(), 1u);
  EXPECT_EQ(h.services->leaderboard.Reported()[0].score, 9);  // truncated toward zero
  const auto stored = h.services->leaderboard.StoredScores(kBoard);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].score, 9);
}

TEST(Leaderboard, ScoresSurviveARestartAndTheBestIsKept) {
  const test_support::TempFolder temp("board-restart");
  const std::string folder = temp.Path();
  auto options = [&] {
    engine::sdk::LeaderboardService::Options o;
    o.dataFolder = folder;
    o.latencySeconds = 0;
    return o;
  };
  engine::App app;
  {
    // The inner block destroys this service before another opens the same folder, so the second
    // can know the scores only from what was stored.
    engine::sdk::LeaderboardService service(options());
    service.Authenticate(nullptr);
    service.WaitIdle();
    // The best score sits in the middle: keeping the first would leave 12, keeping the last 8, and
    // only keeping the highest leaves 30.
    for (int score : {12, 30, 8}) service.ReportScore(score, kBoard, nullptr);
    service.WaitIdle();
  }
  engine::sdk::LeaderboardService again(options());
  again.Authenticate(nullptr);
  again.WaitIdle();
  const auto stored = again.StoredScores(kBoard);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].score, 30);
  EXPECT_EQ(stored[0].player, "You");
  std::filesystem::remove_all(folder);
}

TEST(Leaderboard, AReportedScoreSurvivesAKilledProcess) {
  const test_support::TempFolder temp("board-kill");
  const std::string folder = temp.Path();
  // The service is created after the fork, inside the child, because fork carries over only the
  // calling thread and the service answers from its own.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    engine::sdk::LeaderboardService::Options o;
    o.dataFolder = folder;
    o.latencySeconds = 0;
    auto* service = new engine::sdk::LeaderboardService(o);  // never closed: the kill ends it
    service->Authenticate(nullptr);
    service->WaitIdle();
    service->ReportScore(41, kBoard, nullptr);
    // Without this wait the kill could land before the report was handled, and the result would
    // depend on timing.
    service->WaitIdle();
    // SIGKILL cannot be caught, so no destructor or exit handler runs; whatever the parent finds
    // was written out before this line.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Confirms that the child died by a signal rather than exiting normally, which would run
  // clean-up.
  ASSERT_TRUE(WIFSIGNALED(status));
  engine::sdk::LeaderboardService::Options o;
  o.dataFolder = folder;
  engine::sdk::LeaderboardService service(o);
  const auto stored = service.StoredScores(kBoard);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].score, 41);
  std::filesystem::remove_all(folder);
}

TEST(Leaderboard, FailedReportsStoreNothingAndOfflineOpensNoScreen) {
  {
    // This harness must be gone before the next is built, since each constructor resets the
    // singletons.
    ServicesHarness h(Board(LeaderboardMode::Fail), "board-fail");
    h.Step();
    h.Settle();
    h.built.social->MyGameCenter_ReportScore("Best Score", 5);
    h.Settle();
    // Reported counts the attempt even though it failed; only StoredScores shows whether it was
    // kept.
    EXPECT_EQ(h.services->leaderboard.Reported().size(), 1u);
    EXPECT_TRUE(h.services->leaderboard.StoredScores(kBoard).empty());
  }
  ServicesHarness h(Board(LeaderboardMode::Offline), "board-offline");
  h.Step();
  h.Settle();
  h.built.social->MyOpenLeaderboard();  // retries sign-in only
  h.Settle();
  EXPECT_FALSE(h.services->leaderboard.IsAuthenticated());
  EXPECT_FALSE(h.services->leaderboard.LeaderboardUIShown());
  h.built.social->MyGameCenter_ReportScore("Best Score", 5);
  EXPECT_TRUE(h.services->leaderboard.Reported().empty());
}

TEST(Social, ShareTextAndLinksComeFromTheSettings) {
  ServicesHarness h;
  MySocial* social = h.built.social;
  EXPECT_EQ(social->MyShareScoreText(12),
            "I just got 12 points playing Bankshot! Can you beat my score?\n"
            "https://play.google.com/store/apps/details?id=com.quellmoor.bankshot");
  // Cleared first, so that the true checked below can only come from MyRate.
  MySavedData::Instance()->AppWasRated = false;
  social->MyRate();
  social->MyOpenFacebook();
  social->MyOpenTwitter();
  social->MyOpenQuellmoor();
  EXPECT_TRUE(MySavedData::Instance()->AppWasRated);
  // In call order: Facebook and Twitter each leave an app link followed by a web link, so four
  // calls record six.
  const std::vector<std::string> expected = {social->MyAppURL(),
                                             "fb://profile/100064172845210",
                                             "https://www.facebook.com/quellmoor",
                                             "twitter://user?screen_name=quellmoor",
                                             "https://twitter.com/quellmoor",
                                             "https://www.quellmoor.com/"};
  EXPECT_EQ(h.services->urls.Opened(), expected);
}

TEST(Social, RatingIsRecordedEvenWithNoWayToOpenTheStore) {
  ServicesHarness h;
  engine::sdk::UrlOpener::SetCurrent(nullptr);  // the platform cannot open links
  h.built.social->MyRate();
  EXPECT_TRUE(MySavedData::Instance()->AppWasRated);
  // The current opener is static state that outlives the call, so the harness's own is put back
  // before teardown.
  engine::sdk::UrlOpener::SetCurrent(&h.services->urls);
}

TEST(Social, AShareWhileOneIsUnderWayIsDroppedAndAFailedOneClearsTheGuard) {
  ServicesHarness h;
  MySocial* social = h.built.social;
  // Set by hand to stand for a share in progress, with no real one that could clear it during the
  // steps.
  social->isProcessing = true;
  social->MyShareImage_Android(3);
  h.Step(3);
  EXPECT_TRUE(social->isProcessing) << "a dropped request must not touch the guard";
  social->isProcessing = false;

  // Nothing is drawn in this harness, so the capture fails: logged, no share, guard cleared.
  engine::Log::Clear();
  social->MyShareImage_Android(3);
  social->MyShareImage_Android(3);  // same frame: refused by the guard
  EXPECT_TRUE(social->isProcessing);
  // The share finishes over later frames: the guard is still up right after the calls and must be
  // down within these two.
  h.Step(2);
  EXPECT_FALSE(social->isProcessing);
  // Two accepted requests would have logged this twice, so a count of one also shows that the
  // second call was refused.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "SHARE ERROR: NOTHING WAS DRAWN"), 1);
  EXPECT_TRUE(h.services->share.Shares().empty());
}

}  // namespace
