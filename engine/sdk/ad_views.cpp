// What the house adverts look like: a banner strip along the bottom edge and a full-screen card
// with a close button.

#include "engine/platform/screen.h"
#include "engine/render/ui_icons.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/overlay.h"

namespace engine::sdk {

namespace {
constexpr Color kAdInk{0.13f, 0.15f, 0.22f, 1};
constexpr Color kPaper{0.98f, 0.98f, 0.96f, 1};
constexpr Color kBadge{0.96f, 0.76f, 0.18f, 1};
constexpr Color kAccent{0.24f, 0.52f, 0.95f, 1};

bool IsTestRequest(const AdRequest& r) {
  return !r.testDevices.empty();
}

// The little label every advert carries, "Test Ad" when the request named test devices.
void Badge(Scene& scene, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size, float text,
           bool test) {
  GameObject* badge = overlay::At(scene, "Badge", parent, anchor, position, size)->Object();
  overlay::Fill(badge, kBadge, Image::Shape::RoundedRect, size.y * 0.25f)->raycastTarget = false;
  overlay::Text(badge, test ? "Test Ad" : "Ad", text, kAdInk, true);
}
}  // namespace

void AdNetwork::BuildBannerView(BannerView& banner) {
  Scene& scene = *Scene::Current();
  const float dpi = Screen::Current().Dpi();
  const float w = float(BannerView::WidthPixels(dpi));
  const float h = float(BannerView::HeightPixels(dpi));
  const float u = h / 50;  // one point of the standard banner

  GameObject* root = overlay::Root(scene, "Ad Banner", 0, true);
  // The strip fills the bottom edge so the advert reads as one band on wide screens too.
  GameObject* strip = overlay::Box(scene, "Strip", root, {0, 0}, {1, 0}, {0, 0}, {0, h})->Object();
  overlay::Fill(strip, kPaper);
  std::weak_ptr<Ad> weak = banner.shared_from_this();
  GameObject* advert = overlay::At(scene, "Advert", strip, {0.5f, 0.5f}, {0, 0}, {w, h})->Object();
  overlay::ButtonOn(advert, kPaper, Image::Shape::Rect, 0, [weak] {
    if (auto a = weak.lock()) std::static_pointer_cast<BannerView>(a)->Click();
  });
  Badge(scene, advert, {0, 0.5f}, {34 * u, 0}, {56 * u, 20 * u}, 11 * u,
        IsTestRequest(banner.LastRequest()));
  GameObject* line =
      overlay::Box(scene, "Text", advert, {0, 0}, {1, 1}, {68 * u, 0}, {-8 * u, 0})->Object();
  overlay::Text(line, options_.bannerText, 15 * u, kAdInk, true, TextAlign::Left);
  // A thin rule between the game and the advert.
  GameObject* rule =
      overlay::Box(scene, "Rule", strip, {0, 1}, {1, 1}, {0, -std::max(1.0f, u)}, {0, 0})->Object();
  overlay::Fill(rule, {0.8f, 0.8f, 0.78f, 1})->raycastTarget = false;
  banner.view_ = root;
}

void AdNetwork::BuildInterstitialView(InterstitialAd& ad) {
  Scene& scene = *Scene::Current();
  GameObject* root = overlay::Root(scene, "Ad Interstitial", 10);
  std::weak_ptr<Ad> weak = ad.shared_from_this();
  auto interstitial = [weak] {
    auto a = weak.lock();
    return a ? std::static_pointer_cast<InterstitialAd>(a) : nullptr;
  };

  // The whole screen catches touches, so nothing of the game beneath can be pressed.
  GameObject* page = overlay::Box(scene, "Page", root, {0, 0}, {1, 1})->Object();
  overlay::ButtonOn(page, {0.09f, 0.11f, 0.18f, 1}, Image::Shape::Rect, 0, [interstitial] {
    if (auto a = interstitial()) a->Click();
  });
  GameObject* card = overlay::At(scene, "Card", page, {0.5f, 0.5f}, {0, 40}, {860, 1100})->Object();
  overlay::Fill(card, kPaper, Image::Shape::RoundedRect, 60)->raycastTarget = false;
  GameObject* art = overlay::At(scene, "Art", card, {0.5f, 1}, {0, -330}, {520, 520})->Object();
  overlay::Fill(art, kAccent, Image::Shape::Circle)->raycastTarget = false;
  GameObject* star = overlay::At(scene, "Icon", art, {0.5f, 0.5f}, {0, 0}, {300, 300})->Object();
  Image* icon = overlay::Fill(star, {1, 1, 1, 1}, Image::Shape::Sprite);
  icon->sprite.icon = UiIcon::Heart;
  icon->raycastTarget = false;
  GameObject* title = overlay::At(scene, "Title", card, {0.5f, 0}, {0, 380}, {780, 200})->Object();
  overlay::Text(title, options_.interstitialTitle, 66, kAdInk, true);
  GameObject* text = overlay::At(scene, "Text", card, {0.5f, 0}, {0, 230}, {760, 90})->Object();
  overlay::Text(text, options_.interstitialText, 48, {0.35f, 0.37f, 0.45f, 1});
  Badge(scene, card, {0, 1}, {120, -70}, {170, 64}, 36, IsTestRequest(ad.LastRequest()));

  // Close, top right of the screen, well inside a notch's reach.
  GameObject* close =
      overlay::At(scene, InterstitialAd::kCloseButtonName, root, {1, 1}, {-110, -170}, {130, 130})
          ->Object();
  overlay::ButtonOn(close, {1, 1, 1, 0.92f}, Image::Shape::Circle, 0, [interstitial] {
    if (auto a = interstitial()) a->Close();
  });
  GameObject* x = overlay::At(scene, "Icon", close, {0.5f, 0.5f}, {0, 0}, {70, 70})->Object();
  Image* cross = overlay::Fill(x, kAdInk, Image::Shape::Sprite);
  cross->sprite.icon = UiIcon::Close;
  cross->raycastTarget = false;
  ad.view_ = root;
}

}  // namespace engine::sdk
