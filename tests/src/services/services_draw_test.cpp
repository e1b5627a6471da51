// The services drawn for real over the game scene (offscreen GL): the house banner, an
// interstitial, the leaderboard screen and the share sheet, each written to a PNG file for a person
// to look at. A share from the end window leaves a PNG of the drawn frame and the exact text.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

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
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR) / "services";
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

// The mean of the rows [top, bottom) of an RGB picture, all channels.
double Mean(const std::vector<uint8_t>& rgb, int width, int top, int bottom) {
  double sum = 0;
  for (size_t i = size_t(top) * width * 3; i < size_t(bottom) * width * 3; ++i) sum += rgb[i];
  return sum / (double(bottom - top) * width * 3);
}

// The share of pixels in rows [top, bottom) that are this colour, within a step or two.
double ShareOf(const std::vector<uint8_t>& rgb, int width, int top, int bottom, Color c) {
  size_t hits = 0;
  for (size_t p = size_t(top) * width; p < size_t(bottom) * width; ++p) {
    const float want[3] = {c.r, c.g, c.b};
    bool near = true;
    for (int k = 0; k < 3; ++k)
      near = near && std::abs(int(rgb[p * 3 + k]) - int(want[k] * 255 + 0.5f)) <= 3;
    hits += near;
  }
  return double(hits) / (double(bottom - top) * width);
}

TEST(ServicesDrawn, TheSharedPictureHoldsTheGameNotWhatTheServicesDrawOverIt) {
  ResetAllSingletons();
  test_support::GameHarness game({.draw = true, .device = "pixel-7"});
  ASSERT_NE(game.window(), nullptr);
  App& app = game.app();
  sdk::DeviceServicesOptions so;
  so.adLatencySeconds = 0;
  so.leaderboardLatencySeconds = 0;
  so.recordUrls = true;
  so.dataFolder = game.dataFolder().string();
  sdk::DeviceServices services(so);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) app.Step(1.0f / 60);
  };
  MyAds_Google* ads = MyAds_Google::Instance().Get();
  ads->MyCreateBanner();
  step(30);
  services.ads.WaitIdle();
  step(2);
  ASSERT_TRUE(ads->MyBannerShown());
  // An earlier share's sheet is still open, dimming the screen, when the next share is taken.
  services.share.Present({"", "earlier", "Bankshot", "text/plain"});
  step(2);

  // Shares the score; gives the screen as it showed the frame the picture was taken from,
  // overlays and all, and the picture.
  std::vector<uint8_t> screen, shared;
  int w = 0, h = 0;
  auto share = [&] {
    const size_t before = services.share.Shares().size();
    MySocial::Instance()->MyShare_Score(12);
    for (int i = 0; i < 6 && services.share.Shares().size() == before; ++i) step(1);
    ASSERT_EQ(services.share.Shares().size(), before + 1);
    ASSERT_TRUE(CaptureFrame(screen, w, h));
    int pw = 0, ph = 0, n = 0;
    const std::string file = sdk::ShareSheet::FilePath(services.share.Shares().back().streamUri);
    stbi_uc* loaded = stbi_load(file.c_str(), &pw, &ph, &n, 3);
    ASSERT_NE(loaded, nullptr) << file;
    shared.assign(loaded, loaded + size_t(pw) * ph * 3);
    stbi_image_free(loaded);
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
  };

  share();
  // Above the sheet the screen is the game under a dimming veil; the picture is the game itself.
  const int quarter = h / 4;
  EXPECT_LT(Mean(screen, w, 0, quarter), 0.6 * Mean(shared, w, 0, quarter));

  // With the sheet gone, the banner's paper covers the bottom rows of the screen but none of the
  // picture.
  services.share.Close();
  step(2);
  share();
  const int banner = sdk::BannerView::HeightPixels(Screen::Current().Dpi());
  ASSERT_GT(banner, 0);
  const Color paper{0.98f, 0.98f, 0.96f, 1};
  EXPECT_GT(ShareOf(screen, w, h - banner / 2, h, paper), 0.5) << "no banner on the screen";
  EXPECT_LT(ShareOf(shared, w, h - banner / 2, h, paper), 0.05);
  app.Shutdown();
}

}  // namespace
