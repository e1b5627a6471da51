/*
 * Finds leaderboard identifiers by name and picks the settings in use.
 */
#include "src/services/my_app_specific.h"

std::optional<std::string> MyAppSpecific::MyLeaderboardID(
    const std::string& leaderboardName) const {
  for (const MyLeaderboard& entry : Leaderboards)
    if (entry.Name == leaderboardName) return entry.LeaderboardID;
  return std::nullopt;
}

const MyAppSpecific& MyAppSpecific_Chooser::MyCurrentAppSpecific() const {
  // Static, so the returned reference stays valid after the call.
  static const MyAppSpecific empty;
  return myAppSpecific_Android ? *myAppSpecific_Android : empty;
}
