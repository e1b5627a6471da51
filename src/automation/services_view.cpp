/*
 * Reports the phone's services as JSON for the state dump, and lets the step runner wait for them.
 * Nothing is created by looking: a service is fetched through the current scene or TryCurrent, and
 * one that is absent becomes false, "none" or an empty array.
 */
#include "src/automation/services_view.h"

#include "engine/scene/scene.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/leaderboard_service.h"
#include "engine/sdk/share_sheet.h"
#include "engine/sdk/url_opener.h"
#include "src/services/my_ads_google.h"

namespace automation {
namespace {

using nlohmann::ordered_json;

// Found rather than made: a dump must not create the singleton it looks for.
const MyAds_Google* Ads() {
  // Without a current scene there is nothing to search, which counts as no adverts.
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<MyAds_Google>(true) : nullptr;
}

}  // namespace

ordered_json AdsState() {
  const MyAds_Google* ads = Ads();
  return {{"banner", ads && ads->MyBannerShown()},
          {"interstitial", ads ? ads->MyInterstitialState() : std::string("none")}};
}

ordered_json LeaderboardState() {
  const engine::sdk::LeaderboardService* service = engine::sdk::LeaderboardService::TryCurrent();
  // Made before the null test, so a missing service still gives [] rather than null.
  ordered_json reported = ordered_json::array();
  if (service)
    for (const engine::sdk::ScoreReport& r : service->Reported()) reported.push_back(r.score);
  return {{"signedIn", service && service->IsAuthenticated()}, {"reported", reported}};
}

ordered_json Shares() {
  // As with the scores, no share sheet gives an empty array.
  ordered_json shares = ordered_json::array();
  if (const engine::sdk::ShareSheet* sheet = engine::sdk::ShareSheet::TryCurrent())
    for (const engine::sdk::ShareRequest& r : sheet->Shares())
      shares.push_back(
          {{"file", engine::sdk::ShareSheet::FilePath(r.streamUri)}, {"text", r.text}});
  return shares;
}

ordered_json OpenedUrls() {
  const engine::sdk::UrlOpener* opener = engine::sdk::UrlOpener::TryCurrent();
  return opener ? ordered_json(opener->Opened()) : ordered_json::array();
}

// Blocks the caller until each service present is idle; StepRunner::Frame calls it before stepping
// the app.
void AwaitServiceAnswers() {
  if (engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::TryCurrent()) network->WaitIdle();
  if (engine::sdk::LeaderboardService* board = engine::sdk::LeaderboardService::TryCurrent())
    board->WaitIdle();
}

// Also false when there is no advert network.
bool InterstitialShowing() {
  const engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::TryCurrent();
  return network && network->ShowingInterstitial();
}

}  // namespace automation
