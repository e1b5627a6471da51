// The services drawn for real over the game scene (offscreen GL): the house banner, an
// interstitial, the leaderboard screen and the share sheet, each written to a PNG file for a person
// to look at. A share from the end window leaves a PNG of the drawn frame and the exact text.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas_system.h"
#include "engine/input/fingers.h"
#include "engine/render/device_profile.h"
#include "engine/render/frame_capture.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"
#include "engine/sdk/device_services.h"
#include "engine/storage/data_folder.h"
#include "src/scene/game_scene.h"
#include "tests/src/services/services_fixture.h"
#include "tests/support/game_harness.h"

namespace {
using namespace engine;

TEST(ServicesDrawn, BannerInterstitialLeaderboardAndShareSheet) {
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR);
  std::filesystem::create_directories(dir);
  ResetAllSingletons();
  test_support::GameHarness game({.draw = true, .device = "pixel-7"});
  ASSERT_NE(game.window(), nullptr);
  App& app = game.app();
  const std::string folder = game.dataFolder().string();
  sdk::DeviceServicesOptions so;
  so.adLatencySeconds = 0;
  so.leaderboardLatencySeconds = 0;
  so.recordUrls = true;
  so.dataFolder = folder;
  so.leaderboardTitles = {{"board-bankshot-android-best-score", "Best Score"}};
  sdk::DeviceServices services(so);
  app.Wall().SetSource([] { return DateTime::FromParts(2024, 5, 6, 7, 8, 9); });
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) app.Step(1.0f / 60);
  };
  auto settle = [&] {
    services.ads.WaitIdle();
    services.leaderboard.WaitIdle();
    step(1);
  };
  auto shoot = [&](const std::string& what) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(CaptureFrame(rgb, w, h));
    ASSERT_TRUE(WritePng((dir / (what + ".png")).string(), rgb, w, h));
  };

  MyAds_Google* ads = MyAds_Google::Instance().Get();
  ads->MyCreateBanner();
  ads->MyCreateInterstitial();
  step(30);
  settle();
  step(2);
  ASSERT_TRUE(ads->MyBannerShown());
  shoot("banner");

  ASSERT_TRUE(ads->MyAds_ShowInterstitial());
  step(2);
  shoot("interstitial");
  services.ads.ShowingInterstitial()->Close();
  settle();

  MySocial* social = MySocial::Instance().Get();
  social->MyGameCenter_ReportScore("Best Score", 23);
  settle();
  social->MyOpenLeaderboard();
  settle();
  step(2);
  ASSERT_TRUE(services.leaderboard.LeaderboardUIShown());
  shoot("leaderboard");
  services.leaderboard.CloseLeaderboardUI();

  // A share: the picture is the frame drawn just before, the text the game's own.
  social->MyShare_Score(12);
  step(4);
  ASSERT_EQ(services.share.Shares().size(), 1u);
  const sdk::ShareRequest& share = services.share.Shares()[0];
  const std::string file = (std::filesystem::path(folder) / "2024-05-06-070809.png").string();
  EXPECT_EQ(share.streamUri, "file://" + std::filesystem::absolute(file).string());
  EXPECT_EQ(share.text, social->MyShareScoreText(12));
  EXPECT_EQ(share.subject, "Bankshot");
  EXPECT_EQ(share.type, "image/jpeg");
  EXPECT_EQ(services.share.CopiedText(), share.text);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  step(2);
  shoot("share-sheet");
  app.Shutdown();
}

}  // namespace
