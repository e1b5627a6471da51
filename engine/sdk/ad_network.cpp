/*
 * Takes adverts through loading, showing and closing against a simulated network. A load goes to
 * Answer, which posts a delayed reply to the worker; the reply sets the state and calls the game's
 * handler there. Showing, tapping and closing act on the caller's thread and post their reports
 * through Later. The mutex guards the handlers and the last request, and the state is atomic,
 * because both threads use them.
 */
#include "engine/sdk/ad_network.h"

#include <cmath>

#include "engine/platform/app.h"
#include "engine/platform/screen.h"

namespace engine::sdk {

bool ParseAdFill(const std::string& text, AdFill& out) {
  if (text == "fill")
    out = AdFill::Fill;
  else if (text == "nofill")
    out = AdFill::NoFill;
  else if (text == "off")
    out = AdFill::Off;
  else
    return false;
  return true;
}

// --- Ad ---

Ad::Ad(Kind kind, std::string adUnitId, int serial)
    : kind_(kind), adUnitId_(std::move(adUnitId)), serial_(serial) {}

AdRequest Ad::LastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}

std::string Ad::ToString() const {
  return std::string(kind_ == Kind::Banner ? "BannerView(" : "InterstitialAd(") + adUnitId_ +
         ") #" + std::to_string(serial_);
}

void Ad::SetHandlers(Handlers handlers) {
  std::lock_guard lock(mutex_);
  handlers_ = std::move(handlers);
}

void Ad::LoadAd(const AdRequest& request) {
  if (state_ == State::Destroyed) return;
  {
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
  }
  state_ = State::Loading;
  // The raised serial marks earlier requests stale: after a second load the count is 2, so a reply
  // still carrying 1 is dropped in Answer.
  AdNetwork::Current().Answer(shared_from_this(), ++requestSerial_);
}

void Ad::Destroy() {
  state_ = State::Destroyed;
  std::lock_guard lock(mutex_);
  handlers_ = {};
}

// The handler is copied under the lock but called outside it, so it may itself call SetHandlers or
// LastRequest, which take the same non-recursive mutex.
void Ad::Report(Handler Handlers::*which) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Destroyed) return;
    handler = handlers_.*which;
  }
  if (handler) handler(shared_from_this());
}

void Ad::ReportFailure(const std::string& error) {
  FailHandler handler;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Destroyed) return;
    handler = handlers_.failedToLoad;
  }
  if (handler) handler(shared_from_this(), error);
}

// --- Banner ---

namespace {
// The density's whole step, halves to even (80 dpi is 0, 400 is 2); 0 for an unknown density.
int DensityStep(float dpi) {
  // Written as a negated test so that NaN also gives 0.
  if (!(dpi > 0)) return 0;
  const double x = double(dpi) / 160.0;
  const double whole = std::floor(x);
  const double rest = x - whole;
  double rounded = rest > 0.5 ? whole + 1 : whole;
  // An exact half moves up only from an odd whole: 240 dpi is 1.5 and becomes 2.
  if (rest == 0.5 && std::fmod(whole, 2.0) != 0) rounded = whole + 1;
  return int(rounded);
}
}  // namespace

int BannerView::HeightPixels(float dpi) {
  return 50 * DensityStep(dpi);
}
int BannerView::WidthPixels(float dpi) {
  return 320 * DensityStep(dpi);
}

void BannerView::Show() {
  if (GetState() == State::Destroyed) return;
  shown_ = true;
  // Without room on this screen the advert is shown to nobody, as on a phone.
  if (IsLoaded() && !view_ && HeightPixels(Screen::Current().Dpi()) > 0)
    AdNetwork::Current().BuildBannerView(*this);
  if (GameObject* v = view_.Get()) v->SetActive(true);
}

// The view is only switched off, so a later Show can switch it on again without rebuilding it.
void BannerView::Hide() {
  shown_ = false;
  if (GameObject* v = view_.Get()) v->SetActive(false);
}

void BannerView::Destroy() {
  Ad::Destroy();
  shown_ = false;
  if (GameObject* v = view_.Get()) v->GetScene().Destroy(v);
  view_.Reset();
}

void BannerView::Click() {
  auto self = shared_from_this();
  AdNetwork& network = AdNetwork::Current();
  network.Later(self, &Handlers::opening);
  network.Later(self, &Handlers::leavingApplication);
  network.Later(self, &Handlers::closed);
}

// --- Interstitial ---

bool InterstitialAd::Show() {
  // Showing uses up the load: the state leaves Loaded here, so another Show returns false until a
  // new LoadAd succeeds.
  if (!IsLoaded()) return false;
  state_ = State::Showing;
  AdNetwork& network = AdNetwork::Current();
  network.showing_ = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  network.BuildInterstitialView(*this);
  if (App* app = App::TryCurrent()) app->SetSceneHeld(true);
  network.Later(shared_from_this(), &Handlers::opening);
  return true;
}

void InterstitialAd::Close() {
  if (!Showing()) return;
  // Leaving Showing first makes a second Close return early, so closed is reported once per
  // showing.
  state_ = State::Closed;
  RemoveView();
  AdNetwork::Current().Later(shared_from_this(), &Handlers::closed);
}

void InterstitialAd::Destroy() {
  // A destroyed advert that was on screen leaves with its view, and the game runs again.
  RemoveView();
  Ad::Destroy();
}

void InterstitialAd::Click() {
  if (Showing()) AdNetwork::Current().Later(shared_from_this(), &Handlers::leavingApplication);
}

void InterstitialAd::RemoveView() {
  // Read before the handle is reset below. An advert that was never on screen must not release the
  // hold that another one has on the game.
  const bool wasOnScreen = bool(view_);
  if (GameObject* v = view_.Get()) v->GetScene().Destroy(v);
  view_.Reset();
  AdNetwork* network = AdNetwork::TryCurrent();
  if (network && network->showing_.lock().get() == this) network->showing_.reset();
  if (wasOnScreen)
    if (App* app = App::TryCurrent()) app->SetSceneHeld(false);
}

// --- Network ---

AdNetwork::AdNetwork() : AdNetwork(Options{}) {}

AdNetwork::AdNetwork(Options options) : options_(std::move(options)), fill_(options_.fill) {
  SetCurrent(this);
}

AdNetwork::~AdNetwork() {
  // A newer network may have taken over as current, and it must stay registered when this one
  // goes.
  if (TryCurrent() == this) SetCurrent(nullptr);
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& adUnitId) {
  // The constructor is protected, so make_shared cannot reach it. Shared ownership is required,
  // since LoadAd calls shared_from_this. Both kinds draw on one serial: a first banner is #1 and
  // an interstitial after it #2.
  return std::shared_ptr<BannerView>(new BannerView(Ad::Kind::Banner, adUnitId, ++serial_));
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(const std::string& adUnitId) {
  return std::shared_ptr<InterstitialAd>(
      new InterstitialAd(Ad::Kind::Interstitial, adUnitId, ++serial_));
}

void AdNetwork::Answer(const std::shared_ptr<Ad>& ad, int request) {
  // The setting is read when the request is made, so a later SetFill does not change replies
  // already under way.
  const AdFill fill = fill_;
  if (fill == AdFill::Off) return;  // no connection: the request is never answered
  std::weak_ptr<Ad> weak = ad;
  worker_.Post(options_.latencySeconds, [weak, request, fill] {
    std::shared_ptr<Ad> a = weak.lock();
    // Forgotten, destroyed, or asked again since: this answer is stale.
    if (!a || a->requestSerial_ != request || a->GetState() != Ad::State::Loading) return;
    if (fill == AdFill::NoFill) {
      a->state_ = Ad::State::Failed;
      a->ReportFailure("No fill");
      return;
    }
    // Set before the report, so the handler already finds IsLoaded true.
    a->state_ = Ad::State::Loaded;
    a->Report(&Ad::Handlers::loaded);
  });
}

// The weak pointer keeps a waiting report from prolonging the advert's life. Report picks the
// handler when the task runs, so a destroyed advert stays silent.
void AdNetwork::Later(const std::shared_ptr<Ad>& ad, Ad::Handler Ad::Handlers::*which) {
  std::weak_ptr<Ad> weak = ad;
  worker_.Post(0, [weak, which] {
    if (std::shared_ptr<Ad> a = weak.lock()) a->Report(which);
  });
}

}  // namespace engine::sdk
