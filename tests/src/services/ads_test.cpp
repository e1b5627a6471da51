// The advert wrapper against the ad network's stand-in: reports from the network's thread reach
// their handlers on the main thread only, the banner event follows creation and destruction, and
// an interstitial holds the game until it is closed.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/screen.h"
#include "src/screen/my_center_camera.h"
#include "tests/src/services/services_fixture.h"

namespace {
using engine::sdk::AdFill;
using test_support::ServicesHarness;

engine::sdk::DeviceServicesOptions Ads(AdFill fill) {
  engine::sdk::DeviceServicesOptions o;
  o.ads = fill;
  return o;
}

// Counts the frames in which the scene ran.
struct UpdateCounter : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Ads, ReportsFromTheNetworkThreadRunTheirHandlersOnTheMainThread) {
  ServicesHarness h(Ads(AdFill::Fill));
  MyAds_Google* ads = h.built.ads;
  std::vector<std::thread::id> raisedOn;
  std::vector<bool> values;
  ads->MyAdMob_BannerLoaded.Add([&](bool loaded) {
    raisedOn.push_back(std::this_thread::get_id());
    values.push_back(loaded);
  });
  std::thread::id loadedReportedOn;
  ads->MyCreateBanner();
  // The network's own report, seen before the hand-over: it comes from another thread.
  auto handlers = engine::sdk::Ad::Handlers{};
  ads->MyCreateInterstitial();
  auto probe = engine::sdk::AdNetwork::Current().CreateInterstitial("probe");
  handlers.loaded = [&](const std::shared_ptr<engine::sdk::Ad>&) {
    loadedReportedOn = std::this_thread::get_id();
  };
  probe->SetHandlers(handlers);
  probe->LoadAd({});
  h.services->ads.WaitIdle();
  EXPECT_NE(loadedReportedOn, std::this_thread::get_id());
  EXPECT_NE(loadedReportedOn, std::thread::id());
  // Answered, but nothing has run yet: the answers wait for the next frame's intake.
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(ads->MyInterstitialState(), "loaded");

  h.Step();
  ASSERT_EQ(values, std::vector<bool>{true});
  EXPECT_EQ(raisedOn.front(), std::this_thread::get_id());
  EXPECT_TRUE(ads->MyBannerShown());
  // The requests carried the emulator and the scene's test devices.
  const auto request = ads->myAdmobBanner->LastRequest();
  ASSERT_EQ(request.testDevices.size(), 6u);
  EXPECT_EQ(request.testDevices.front(), "SIMULATOR");
  EXPECT_EQ(request.testDevices.back(), app_settings::AdTestDevices().back());
}

TEST(Ads, DestroyingRaisesTheBannerEventWithFalseAndANewBannerWithTrue) {
  ServicesHarness h(Ads(AdFill::Fill));
  MyAds_Google* ads = h.built.ads;
  std::vector<bool> values;
  ads->MyAdMob_BannerLoaded.Add([&](bool loaded) { values.push_back(loaded); });
  ads->MyCreateBanner();
  ads->MyCreateInterstitial();
  h.Settle();
  ads->MyDestroyAds();  // what the record does at a pause
  EXPECT_EQ(ads->MyInterstitialState(), "none");
  EXPECT_FALSE(ads->MyBannerShown());
  ads->MyCreateBanner();  // and at the resume
  ads->MyCreateInterstitial();
  h.Settle();
  EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
}

TEST(Ads, TheBannerTakesTheRoomTheCameraKeepsForIt) {
  // The bottom rows a touch lands on the banner in, at each density, against the room the
  // camera keeps (none at 80 dpi or less, or with the density unknown).
  for (float dpi : {0.0f, 60.0f, 80.0f, 81.0f, 160.0f, 400.0f, 480.0f}) {
    SCOPED_TRACE(dpi);
    ServicesHarness h(Ads(AdFill::Fill));
    engine::Screen::Current().Set(1080, 1920, dpi);
    h.built.ads->MyCreateBanner();
    h.Settle();
    h.Step();
    auto onBanner = [&](float y) {
      const auto hits = h.canvas.RaycastAll({540, y});
      for (engine::GameObject* o = hits.empty() ? nullptr : hits.front().object; o; o = o->Parent())
        if (o->Name() == "Ad Banner") return true;
      return false;
    };
    const int room = MyCenterCamera::MyBannerHeightForDpi(dpi);
    EXPECT_EQ(onBanner(0.5f), room > 0);
    if (room > 0) {
      EXPECT_TRUE(onBanner(float(room) - 0.5f));
    }
    EXPECT_FALSE(onBanner(float(room) + 0.5f));
  }
}

TEST(Ads, AFailedOrUnansweredLoadNeverShows) {
  for (AdFill fill : {AdFill::NoFill, AdFill::Off}) {
    ServicesHarness h(Ads(fill));
    MyAds_Google* ads = h.built.ads;
    int loadedTrue = 0;
    ads->MyAdMob_BannerLoaded.Add([&](bool loaded) { loadedTrue += loaded; });
    ads->MyCreateBanner();
    ads->MyCreateInterstitial();
    h.Settle();
    h.Settle();
    EXPECT_EQ(loadedTrue, 0);
    EXPECT_FALSE(ads->MyBannerShown());
    EXPECT_FALSE(ads->MyAds_ShowInterstitial());
    EXPECT_FALSE(h.app.SceneHeld());
    EXPECT_EQ(ads->MyInterstitialState(), fill == AdFill::Off ? "loading" : "none");
  }
}

TEST(Ads, AnInterstitialHoldsTheGameUntilClosedAndTheNextOneLoads) {
  ServicesHarness h(Ads(AdFill::Fill));
  MyAds_Google* ads = h.built.ads;
  auto* counter = h.app.GetScene().CreateObject("Counter")->AddComponent<UpdateCounter>();
  int opened = 0, closed = 0;
  ads->MyInterstitial_Opening.Add([&] { ++opened; });
  ads->MyInterstitial_Closed.Add([&] { ++closed; });
  ads->MyCreateInterstitial();
  h.Settle();
  const auto first = ads->myAdmobInterstitial;
  ASSERT_TRUE(ads->MyAds_ShowInterstitial());
  EXPECT_EQ(ads->MyInterstitialState(), "showing");
  h.Settle();
  EXPECT_EQ(opened, 1);
  const int before = counter->updates;
  h.Step(10);
  EXPECT_EQ(counter->updates, before) << "the game ran under the advert";

  // The close button, as a finger would press it (the automation's close goes the same way).
  auto showing = engine::sdk::AdNetwork::Current().ShowingInterstitial();
  ASSERT_EQ(showing, first);
  showing->Close();
  EXPECT_FALSE(h.app.SceneHeld());
  h.Settle();  // closed reaches the wrapper, which requests the next advert
  EXPECT_EQ(closed, 1);
  EXPECT_NE(ads->myAdmobInterstitial, first);
  h.Settle();
  EXPECT_EQ(ads->MyInterstitialState(), "loaded");
  EXPECT_GT(counter->updates, before);
}

}  // namespace

namespace {

// The record drives the adverts: created at its load, paced at every play press.
class Pacing : public testing::Test {
 protected:
  void SetUp() override {
    h.app.Wall().SetSource([this] { return now; });
    record = MySavedData::Instance().Get();
    ads = h.built.ads;
    ads->MyAdMob_BannerLoaded.Add([this](bool loaded) { banner.push_back(loaded); });
    h.Step();  // the record's first frame: load, adverts requested, both clocks started
    h.Settle();
  }
  void Minutes(double m) { now = now.AddMinutes(m); }

  ServicesHarness h{Ads(AdFill::Fill), "pacing"};
  engine::DateTime now = engine::DateTime::FromParts(2024, 5, 6, 12, 0, 0);
  MySavedData* record = nullptr;
  MyAds_Google* ads = nullptr;
  std::vector<bool> banner;
};

TEST_F(Pacing, AnInterstitialTakesAPressOnlyAfterTwoMinutesAndOnlyOnceLoaded) {
  ASSERT_EQ(ads->MyInterstitialState(), "loaded");
  Minutes(1);
  EXPECT_FALSE(record->MyShowInterstitial());
  Minutes(1);  // exactly two minutes do not pass
  EXPECT_FALSE(record->MyShowInterstitial());
  Minutes(1);
  EXPECT_TRUE(record->MyShowInterstitial());
  EXPECT_EQ(record->Date_Interstitial_Shown, now);
  engine::sdk::AdNetwork::Current().ShowingInterstitial()->Close();
  h.Settle();
  h.Settle();
  EXPECT_FALSE(record->MyShowInterstitial()) << "the next press plays";

  // Due again, but the next advert has not loaded: the game starts, the clock stays.
  Minutes(3);
  h.services->ads.SetFill(AdFill::Off);
  ads->MyCreateInterstitial();
  const engine::DateTime shownBefore = record->Date_Interstitial_Shown;
  EXPECT_FALSE(record->MyShowInterstitial());
  EXPECT_EQ(record->Date_Interstitial_Shown, shownBefore);
  h.services->ads.SetFill(AdFill::Fill);
  ads->MyCreateInterstitial();
  h.Settle();
  EXPECT_TRUE(record->MyShowInterstitial()) << "the next press tries again";
}

TEST_F(Pacing, RatingComesDueEveryTwoMinutesRatedOrNot) {
  const engine::DateTime start = record->Date_RatingRequest_Shown;
  Minutes(1);
  record->MyRequestRating(nullptr);
  EXPECT_EQ(record->Date_RatingRequest_Shown, start);
  Minutes(2);
  record->MyRequestRating(nullptr);
  EXPECT_EQ(record->Date_RatingRequest_Shown, now);
  record->AppWasRated = true;
  Minutes(3);
  record->MyRequestRating(nullptr);
  EXPECT_EQ(record->Date_RatingRequest_Shown, now);
}

TEST_F(Pacing, APauseTakesTheBannerDownAndTheResumeBringsANewOne) {
  ASSERT_EQ(banner, std::vector<bool>{true});
  h.app.Pause();
  EXPECT_EQ(banner, (std::vector<bool>{true, false}));
  EXPECT_EQ(ads->MyInterstitialState(), "none");
  h.app.Resume();
  h.Settle();
  EXPECT_EQ(banner, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ads->MyInterstitialState(), "loaded");
}

}  // namespace
