#pragma once
// The phone's outside services as one bundle: the ad network, the leaderboard service, the share
// sheet and link opening. Whoever runs the app (the game's start, the test harness) makes one
// after the App and drops it before; each service is then reached as T::Current().

#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/ad_network.h"
#include "engine/sdk/leaderboard_service.h"
#include "engine/sdk/share_sheet.h"
#include "engine/sdk/url_opener.h"

namespace engine::sdk {

struct DeviceServicesOptions {
  AdFill ads = AdFill::Fill;
  double adLatencySeconds = 0.4;
  LeaderboardMode leaderboard = LeaderboardMode::Ok;
  double leaderboardLatencySeconds = 0.3;
  std::string dataFolder;  // where the leaderboard keeps its scores
  std::vector<std::pair<std::string, std::string>> leaderboardTitles;  // id, display name
  // Tests and headless runs keep the links they were asked to open instead of opening them.
  bool recordUrls = false;
};

class DeviceServices {
 public:
  explicit DeviceServices(const DeviceServicesOptions& options)
      : ads(AdOptions(options)),
        leaderboard(LeaderboardOptions(options)),
        urls(options.recordUrls ? UrlOpener::Mode::Record : UrlOpener::Mode::Open) {}

  AdNetwork ads;
  LeaderboardService leaderboard;
  ShareSheet share;
  UrlOpener urls;

 private:
  static AdNetwork::Options AdOptions(const DeviceServicesOptions& o) {
    AdNetwork::Options a;
    a.fill = o.ads;
    a.latencySeconds = o.adLatencySeconds;
    return a;
  }
  static LeaderboardService::Options LeaderboardOptions(const DeviceServicesOptions& o) {
    LeaderboardService::Options l;
    l.dataFolder = o.dataFolder;
    l.mode = o.leaderboard;
    l.latencySeconds = o.leaderboardLatencySeconds;
    l.titles = o.leaderboardTitles;
    return l;
  }
};

}  // namespace engine::sdk
