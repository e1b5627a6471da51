/*
 * Requests the banner and the interstitial under the current app's unit identifiers and turns the
 * network's reports about them into calls on this component. Each creation keeps one order:
 * destroy the old advert, create the new one, set its handlers, then load. A loaded banner is
 * shown from its own report, while an interstitial waits for MyAds_ShowInterstitial and is
 * requested anew once it closes. The loaded and closed handlers compare the sender with the advert
 * held now, so a late report from a replaced one neither shows a banner nor requests an
 * interstitial.
 */
#include "src/services/my_ads_google.h"

#include "engine/base/assert.h"
#include "engine/base/log.h"
#include "engine/platform/main_thread_queue.h"
#include "src/services/my_app_specific.h"

using engine::sdk::Ad;
using engine::sdk::AdNetwork;

namespace {
std::string Describe(const std::shared_ptr<Ad>& ad) {
  return ad ? ad->ToString() : "null";
}
}  // namespace

// Takes the creating thread as the main one, so the component must be created there.
void MyAds_Google::OnCreate() {
  mainThread_ = std::this_thread::get_id();
}

void MyAds_Google::AssertMainThread() const {
  // A default id means OnCreate has not run yet; there is nothing to compare with, so the check
  // passes.
  ENGINE_ASSERT(mainThread_ == std::thread::id() || std::this_thread::get_id() == mainThread_,
                "An advert's report reached its handler off the main thread: hand it over "
                "through the main-thread queue first.");
}

void MyAds_Google::Initialize() {
  if (initialized) return;
  engine::Log::Info("INITIALIZE");
  initialized = true;
}

engine::sdk::AdRequest MyAds_Google::MyAdRequest() const {
  engine::sdk::AdRequest request;
  request.testDevices.push_back("SIMULATOR");
  // Two entries in myTestDevices make a list of three, the emulator first.
  request.testDevices.insert(request.testDevices.end(), myTestDevices.begin(), myTestDevices.end());
  return request;
}

Ad::Handlers MyAds_Google::MyHandlers() {
  // Called on the network's thread: each report goes to the main-thread queue and finds this
  // component there through a handle, so a report that outlives it is dropped.
  engine::Handle<MyAds_Google> self(this);
  // Captured as a raw pointer: the queue must outlive every advert that holds these handlers.
  engine::MainThreadQueue* queue = &engine::MainThreadQueue::Current();
  auto handOver = [self, queue](void (MyAds_Google::*handler)(const std::shared_ptr<Ad>&)) {
    return [self, queue, handler](const std::shared_ptr<Ad>& sender) {
      // The sender is captured by value, so the advert object lives until its handler has run,
      // even if this component has let go of it meanwhile.
      queue->Post([self, handler, sender] {
        if (MyAds_Google* me = self.Get()) (me->*handler)(sender);
      });
    };
  };
  Ad::Handlers h;
  h.loaded = handOver(&MyAds_Google::MyAds_HandleAdLoaded);
  h.opening = handOver(&MyAds_Google::MyAds_HandleAdOpening);
  h.closed = handOver(&MyAds_Google::MyAds_HandleAdClosed);
  h.leavingApplication = handOver(&MyAds_Google::MyAds_HandleAdLeavingApplication);
  // Written out because handOver only fits handlers that take the sender alone; the error text is
  // copied too, as the reference may be gone when the queue runs.
  h.failedToLoad = [self, queue](const std::shared_ptr<Ad>& sender, const std::string& error) {
    queue->Post([self, sender, error] {
      if (MyAds_Google* me = self.Get()) me->MyAds_HandleAdFailedToLoad(sender, error);
    });
  };
  return h;
}

void MyAds_Google::MyCreateBanner() {
  Initialize();
  // Dropping the pointer alone may not end the advert, since a queued report can still share it;
  // hence the explicit Destroy first.
  if (myAdmobBanner) myAdmobBanner->Destroy();
  myAdmobBanner.reset();
  AdNetwork* network = AdNetwork::TryCurrent();
  if (!network) return;  // no advertising on this device: nothing is requested
  myAdmobBanner = network->CreateBanner(
      MyAppSpecific_Chooser::Instance()->MyCurrentAppSpecific().Admob_BannerID);
  // Handlers go in before the load starts, so that no report of it can be missed.
  myAdmobBanner->SetHandlers(MyHandlers());
  myAdmobBanner->LoadAd(MyAdRequest());
}

void MyAds_Google::MyCreateInterstitial() {
  Initialize();
  if (myAdmobInterstitial) myAdmobInterstitial->Destroy();
  myAdmobInterstitial.reset();
  AdNetwork* network = AdNetwork::TryCurrent();
  // The pointer stays null here, and MyAds_ShowInterstitial then answers false.
  if (!network) return;
  myAdmobInterstitial = network->CreateInterstitial(
      MyAppSpecific_Chooser::Instance()->MyCurrentAppSpecific().Admob_InterstitialID);
  myAdmobInterstitial->SetHandlers(MyHandlers());
  myAdmobInterstitial->LoadAd(MyAdRequest());
}

void MyAds_Google::MyAds_ShowBanner() {
  if (myAdmobBanner) {
    MyLog("BANNER NOT NULL \nBANNER " + Describe(myAdmobBanner));
    myAdmobBanner->Show();
  }
  MyAdMob_BannerLoaded.Invoke(true);
}

bool MyAds_Google::MyAds_ShowInterstitial() {
  if (!myAdmobInterstitial) return false;
  const bool loaded = myAdmobInterstitial->IsLoaded();
  MyLog("\nINTERSTITIAL " + Describe(myAdmobInterstitial) +
        " IS LOADED: " + (loaded ? "True" : "False") + " CAN SHOW");
  if (!loaded) return false;
  return myAdmobInterstitial->Show();
}

void MyAds_Google::MyDestroyBanner() {
  if (myAdmobBanner) myAdmobBanner->Destroy();
  myAdmobBanner.reset();
  MyAdMob_BannerLoaded.Invoke(false);
}

void MyAds_Google::MyDestroyInterstitial() {
  if (myAdmobInterstitial) myAdmobInterstitial->Destroy();
  myAdmobInterstitial.reset();
}

void MyAds_Google::MyDestroyAds() {
  MyDestroyBanner();
  MyDestroyInterstitial();
}

void MyAds_Google::MyAds_HandleAdLoaded(const std::shared_ptr<Ad>& sender) {
  AssertMainThread();
  MyLog("LOADED" + Describe(sender));
  // Without the null test, a null sender would equal an empty myAdmobBanner and pass for a loaded
  // banner.
  if (sender && sender == myAdmobBanner) MyAds_ShowBanner();
}

void MyAds_Google::MyAds_HandleAdFailedToLoad(const std::shared_ptr<Ad>& sender,
                                              const std::string& error) {
  AssertMainThread();
  MyLog("FAILED TO LOAD  " + Describe(sender) + " " + error);
}

void MyAds_Google::MyAds_HandleAdOpening(const std::shared_ptr<Ad>& sender) {
  AssertMainThread();
  MyInterstitial_Opening.Invoke();
}

void MyAds_Google::MyAds_HandleAdClosed(const std::shared_ptr<Ad>& sender) {
  AssertMainThread();
  // The replacement is requested before the event, so listeners already find the new interstitial
  // in place.
  if (sender && sender == myAdmobInterstitial) MyCreateInterstitial();
  MyInterstitial_Closed.Invoke();
}

void MyAds_Google::MyAds_HandleAdLeavingApplication(const std::shared_ptr<Ad>& sender) {
  AssertMainThread();
}

bool MyAds_Google::MyBannerShown() const {
  return myAdmobBanner && myAdmobBanner->Shown() && myAdmobBanner->IsLoaded();
}

std::string MyAds_Google::MyInterstitialState() const {
  if (!myAdmobInterstitial) return "none";
  switch (myAdmobInterstitial->GetState()) {
    case Ad::State::Loading:
      return "loading";
    case Ad::State::Loaded:
      return "loaded";
    case Ad::State::Showing:
      return "showing";
    // Any other state reads the same as having no interstitial.
    default:
      return "none";
  }
}
