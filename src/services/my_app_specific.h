#pragma once
// The values that differ between stores and platforms (display name, advert units, leaderboard
// identifiers) as settings assets, and the scene singleton that hands out the one in use.

#include <optional>
#include <string>
#include <vector>

#include "src/core/my_singleton.h"

struct MyLeaderboard {
  std::string Name;           // the name the game reports under, such as "Best Score"
  std::string LeaderboardID;  // that leaderboard's identifier on the platform's service
};

struct MyAppSpecific {
  std::string GameName;
  std::string AppNumber;
  std::string Admob_AppID;
  std::string Admob_BannerID;
  std::string Admob_InterstitialID;
  std::string Admob_RewardedVideoID;  // the game has no rewarded adverts
  std::vector<MyLeaderboard> Leaderboards;

  // The identifier of the first entry named exactly leaderboardName (case-sensitive), or none.
  std::optional<std::string> MyLeaderboardID(const std::string& leaderboardName) const;
};

class MyAppSpecific_Chooser : public MySingleton<MyAppSpecific_Chooser> {
 public:
  // Assets outlive the scene; held, never owned.
  const MyAppSpecific* myAppSpecific_IOS = nullptr;  // held but never chosen
  const MyAppSpecific* myAppSpecific_Android = nullptr;

  // The Android asset; an empty one when the scene set none, so callers never test for none.
  const MyAppSpecific& MyCurrentAppSpecific() const;
};
