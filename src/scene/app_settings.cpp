/*
 * Holds the fixed settings for each platform, the web addresses and the advert test devices as
 * constants in code. Every function builds its object on the first call and returns a reference to
 * that same object from then on, so callers may keep the reference while the program runs.
 * Choosing between the two platforms is left to the caller.
 */
#include "src/scene/app_settings.h"

namespace app_settings {

const MyAppSpecific& Android() {
  static const MyAppSpecific asset{
      .GameName = "Bankshot",
      .AppNumber = "1",
      .Admob_AppID = "house-app-bankshot-android",
      .Admob_BannerID = "house-unit-bankshot-android-banner",
      .Admob_InterstitialID = "house-unit-bankshot-android-interstitial",
      .Admob_RewardedVideoID = "house-unit-bankshot-android-rewarded",
      .Leaderboards = {{"Best Score", "board-bankshot-android-best-score"}},
  };
  return asset;
}

// Name, number and leaderboard label match the Android settings; the advert and board IDs are this
// platform's own, so a change to a shared value must be made in both.
const MyAppSpecific& IOS() {
  static const MyAppSpecific asset{
      .GameName = "Bankshot",
      .AppNumber = "1",
      .Admob_AppID = "house-app-bankshot-ios",
      .Admob_BannerID = "house-unit-bankshot-ios-banner",
      .Admob_InterstitialID = "house-unit-bankshot-ios-interstitial",
      .Admob_RewardedVideoID = "house-unit-bankshot-ios-rewarded",
      .Leaderboards = {{"Best Score", "board.bankshot.ios.bestscore"}},
  };
  return asset;
}

const MySocialLinks& Links() {
  static const MySocialLinks links = [] {
    MySocialLinks l;
    // Ends in "id=", the query parameter in which Google Play takes a package name.
    l.StoreAppDetailsPrefix = "https://play.google.com/store/apps/details?id=";
    l.PackageIdentifier = "com.quellmoor.bankshot";
    l.MakerWebPage = "https://www.quellmoor.com/";
    l.FacebookProfileID = "100064172845210";
    l.FacebookWebPage = "https://www.facebook.com/quellmoor";
    l.TwitterHandle = "quellmoor";
    l.TwitterWebPage = "https://twitter.com/quellmoor";
    return l;
  }();
  return links;
}

const std::vector<std::string>& AdTestDevices() {
  static const std::vector<std::string> devices = {
      "3F2A9C61D0B84E7F9A1C5D2E8B6F4A30", "B71E04C9A2D35F8610E9C7B4A3D2F156",
      "0C9D8E7F6A5B4C3D2E1F0A9B8C7D6E5F", "E4F5A6B7C8D9E0F1A2B3C4D5E6F7A8B9",
      "6A1B2C3D-4E5F-4061-8A7B-9C0D1E2F3A4B"};
  return devices;
}

}  // namespace app_settings
