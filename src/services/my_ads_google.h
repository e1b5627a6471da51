#pragma once
// The adverts: one banner at the bottom, shown as soon as it has loaded, and one interstitial kept
// loaded in the background and shown only when the pacing rule (the player record's) allows. The
// player record creates both at load and resume and destroys both at pause.
//
// The network reports from its own thread; every report is handed over to the main thread before
// its handler runs, so the handlers and the listeners of the three events never run beside the
// frame loop.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/flow/event.h"
#include "engine/sdk/ad_network.h"
#include "src/core/my_singleton.h"

class MyAds_Google : public MySingleton<MyAds_Google> {
 public:
  using MyAdEvent = engine::Event<>;
  using MyAdMob_BannerLoadedEvent = engine::Event<bool>;

  MyAdEvent MyInterstitial_Opening;
  MyAdEvent MyInterstitial_Closed;
  std::shared_ptr<engine::sdk::BannerView> myAdmobBanner;
  std::shared_ptr<engine::sdk::InterstitialAd> myAdmobInterstitial;
  // True once a banner has loaded and shows, false when it is destroyed.
  MyAdMob_BannerLoadedEvent MyAdMob_BannerLoaded;
  // The SDK answers requests without an explicit start-up, so Initialize() has nothing to do.
  bool initialized = true;
  // Test devices every request lists after the emulator; set by the scene.
  std::vector<std::string> myTestDevices;

  void MyCreateBanner();
  void MyCreateInterstitial();
  engine::sdk::AdRequest MyAdRequest() const;
  void MyAds_ShowBanner();
  bool MyAds_ShowInterstitial();
  void MyDestroyBanner();
  void MyDestroyInterstitial();
  void MyDestroyAds();
  void Initialize();
  void MyLog(const std::string& message) { (void)message; }

  void MyAds_HandleAdLoaded(const std::shared_ptr<engine::sdk::Ad>& sender);
  void MyAds_HandleAdFailedToLoad(const std::shared_ptr<engine::sdk::Ad>& sender,
                                  const std::string& error);
  void MyAds_HandleAdOpening(const std::shared_ptr<engine::sdk::Ad>& sender);
  void MyAds_HandleAdClosed(const std::shared_ptr<engine::sdk::Ad>& sender);
  void MyAds_HandleAdLeavingApplication(const std::shared_ptr<engine::sdk::Ad>& sender);

  // For the state dump: whether a banner is on screen, and the interstitial as "none",
  // "loading", "loaded" or "showing".
  bool MyBannerShown() const;
  std::string MyInterstitialState() const;

  void OnCreate() override;

 private:
  engine::sdk::Ad::Handlers MyHandlers();
  void AssertMainThread() const;
  std::thread::id mainThread_;
};
