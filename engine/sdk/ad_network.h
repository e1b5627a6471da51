#pragma once
// The ad network's stand-in: banner views and interstitials that behave as a mobile ads SDK's do
// towards the game. A load answers after a short latency from the network's own thread, and so do
// the opening, closed and leaving-application reports: whoever handles them must hand them over to
// the main thread. Loading, showing, closing and destroying are main-thread calls.
//
// What the network answers is a setting: Fill (every request loads), NoFill (every request fails
// with "No fill") or Off (no answer at all, as with no connection). The banner is a house advert
// across the bottom of the screen, 320 × 50 scaled by the screen's density (HeightPixels); the
// interstitial covers the screen with a close button, and the game beneath is held
// (App::SetSceneHeld) until it is closed.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"
#include "engine/sdk/service_worker.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

enum class AdFill { Fill, NoFill, Off };
// "fill", "nofill", "off"; false for anything else.
bool ParseAdFill(const std::string& text, AdFill& out);

struct AdRequest {
  // Devices that get test adverts; the emulator is "SIMULATOR".
  std::vector<std::string> testDevices;
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class Kind { Banner, Interstitial };
  enum class State { Created, Loading, Loaded, Failed, Showing, Closed, Destroyed };
  using Handler = std::function<void(const std::shared_ptr<Ad>& sender)>;
  using FailHandler =
      std::function<void(const std::shared_ptr<Ad>& sender, const std::string& error)>;
  // Called on the network's thread. Set them before LoadAd.
  struct Handlers {
    Handler loaded, opening, closed, leavingApplication;
    FailHandler failedToLoad;
  };

  virtual ~Ad() = default;
  Kind GetKind() const { return kind_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  State GetState() const { return state_.load(); }
  bool IsLoaded() const { return state_.load() == State::Loaded; }
  // The last request, as the network saw it.
  AdRequest LastRequest() const;
  // "BannerView(unit) #n" or "InterstitialAd(unit) #n": what the game's log lines print.
  std::string ToString() const;

  void SetHandlers(Handlers handlers);
  // Main thread. A new request while one is under way replaces it.
  void LoadAd(const AdRequest& request);
  // Main thread: no report arrives after this, and whatever it drew is gone.
  virtual void Destroy();

 protected:
  Ad(Kind kind, std::string adUnitId, int serial);
  friend class AdNetwork;
  void Report(Handler Handlers::*which);
  void ReportFailure(const std::string& error);

  Kind kind_;
  std::string adUnitId_;
  int serial_;
  std::atomic<State> state_{State::Created};
  std::atomic<int> requestSerial_{0};
  mutable std::mutex mutex_;
  Handlers handlers_;
  AdRequest lastRequest_;
  Handle<GameObject> view_;
};

class BannerView : public Ad {
 public:
  // Main thread: shows the house banner (once loaded) across the bottom of the screen.
  void Show();
  void Hide();
  bool Shown() const { return shown_; }
  void Destroy() override;
  // The banner's size on this screen, in pixels: 320 × 50 times the density's whole step
  // (dpi / 160 rounded, halves to even). A screen of 80 dpi or less, or one whose density the
  // platform cannot tell (0), has no room for one: 0, and nothing is drawn. The game reserves
  // its room by the same rule.
  static int HeightPixels(float dpi);
  static int WidthPixels(float dpi);
  // A tap on the advert: opening, leaving the application and closed, from the network's thread.
  void Click();

 private:
  friend class AdNetwork;
  using Ad::Ad;
  bool shown_ = false;
};

class InterstitialAd : public Ad {
 public:
  // The object name of the close button on its page (scripts press it as a player would).
  static constexpr const char* kCloseButtonName = "Button_CloseAd";
  // Main thread: covers the screen and holds the game; false when not loaded.
  bool Show();
  // Main thread: the close button's work.
  void Close();
  bool Showing() const { return GetState() == State::Showing; }
  void Destroy() override;
  // A tap on the advert's body: leaving the application.
  void Click();

 private:
  friend class AdNetwork;
  using Ad::Ad;
  void RemoveView();
};

class AdNetwork : public Service<AdNetwork> {
 public:
  struct Options {
    AdFill fill = AdFill::Fill;
    double latencySeconds = 0.4;
    // The house advert's words.
    std::string bannerText = "Adverts keep this game free";
    std::string interstitialTitle = "Adverts keep this game free";
    std::string interstitialText = "Thanks for playing!";
  };
  AdNetwork();
  explicit AdNetwork(Options options);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);

  void SetFill(AdFill fill) { fill_ = fill; }
  AdFill Fill() const { return fill_.load(); }
  const Options& GetOptions() const { return options_; }
  // The interstitial on screen, or none (the automation's "close" reaches it here).
  std::shared_ptr<InterstitialAd> ShowingInterstitial() const { return showing_.lock(); }
  // Tests: waits until every answer due so far has been given.
  void WaitIdle() { worker_.WaitIdle(); }
  bool OnNetworkThread() const { return worker_.OnWorkerThread(); }

 private:
  friend class Ad;
  friend class BannerView;
  friend class InterstitialAd;
  void Answer(const std::shared_ptr<Ad>& ad, int request);
  void Later(const std::shared_ptr<Ad>& ad, Ad::Handler Ad::Handlers::*which);
  void BuildBannerView(BannerView& banner);
  void BuildInterstitialView(InterstitialAd& ad);

  Options options_;
  std::atomic<AdFill> fill_;
  std::atomic<int> serial_{0};
  std::weak_ptr<InterstitialAd> showing_;
  ServiceWorker worker_;  // last: joined before the rest goes
};

}  // namespace engine::sdk
