#include "src/services/my_social.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/flow/frame_clock.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/app.h"
#include "engine/render/frame_capture.h"
#include "engine/sdk/class_bridge.h"
#include "engine/sdk/leaderboard_service.h"
#include "engine/sdk/url_opener.h"
#include "engine/storage/data_folder.h"
#include "src/core/my_saved_data.h"
#include "src/services/my_platform_settings.h"

using engine::sdk::JavaClass;
using engine::sdk::JavaObject;
using engine::sdk::JavaObjectRef;
using engine::sdk::JavaValue;
using engine::sdk::LeaderboardService;

void MySocial::Start() {
  MyGameCenter_Authenticate();
}

const MySocialLinks& MySocial::Links() const {
  static const MySocialLinks none;
  return myLinks ? *myLinks : none;
}

// --- Leaderboard ---

void MySocial::MyGameCenter_Authenticate() {
  engine::Log::Info("GameCenter AUTHENTICATE ANDROID");
  // The platform's service is the only one there is, so it is the active one already.
  LeaderboardService* service = LeaderboardService::TryCurrent();
  if (!service) return;
  engine::Handle<MySocial> self(this);
  service->Authenticate([self](bool success) {
    if (MySocial* me = self.Get()) me->MyGameCenter_ProcessAuthentication(success);
  });
}

void MySocial::MyGameCenter_Start() {
  MyGameCenter_Authenticate();
}

void MySocial::MyGameCenter_ProcessAuthentication(bool success) {
  (void)success;
}

void MySocial::MyGameCenter_ReportScore(const std::string& leaderboardName, float score) {
  LeaderboardService* service = LeaderboardService::TryCurrent();
  if (!service || !service->IsAuthenticated()) return;  // dropped, not kept for later
  const std::optional<std::string> id =
      MyAppSpecific_Chooser::Instance()->MyCurrentAppSpecific().MyLeaderboardID(leaderboardName);
  if (!id) return;
  // Truncated toward zero; a score beyond the 64-bit range (or not a number) has no whole value,
  // so it is not reported rather than reported as garbage.
  if (!std::isfinite(score) || std::fabs(score) >= 9.2e18f) return;
  const int64_t whole = int64_t(score);
  engine::Handle<MySocial> self(this);
  const std::string leaderboardId = *id;
  service->ReportScore(whole, leaderboardId, [self, score, leaderboardId](bool ok) {
    MySocial* me = self.Get();
    if (!me) return;
    if (ok)
      me->MyLog("GameCenter report score ok: " + std::to_string(score) + "\n");
    else
      me->MyLog("GameCenter report score Failed: " + leaderboardId + "\n");
  });
}

void MySocial::MyOpenLeaderboard() {
  LeaderboardService* service = LeaderboardService::TryCurrent();
  if (!service) return;
  if (!service->IsAuthenticated()) MyGameCenter_Authenticate();
  if (service->IsAuthenticated()) service->ShowLeaderboardUI();
}

// --- Sharing ---

std::string MySocial::MyGameName() const {
  return MyAppSpecific_Chooser::Instance()->MyCurrentAppSpecific().GameName;
}

std::string MySocial::MyAppURL() const {
  return Links().StoreAppDetailsPrefix + Links().PackageIdentifier;
}

std::string MySocial::MyShareScoreText(int score) const {
  return "I just got " + std::to_string(score) + " points playing " + MyGameName() +
         "! Can you beat my score?\n" + MyAppURL();
}

std::string MySocial::MyScreenshotFolder() {
  engine::DataFolder* folder = engine::DataFolder::TryCurrent();
  return folder ? folder->Path() : std::string();
}

void MySocial::MyShare_Score(int score) {
  StartRoutine(MyShare_TakeSnapshot(score));
}

engine::Routine MySocial::MyShare_TakeSnapshot(int score) {
  co_await engine::WaitFrame{};
  co_await engine::WaitEndOfFrame{};
  MyShareImage_Android(score);
}

void MySocial::MyShareImage_Android(int score) {
  if (!isProcessing) StartRoutine(ShareScreenshot_Android(score));
}

engine::Routine MySocial::ShareScreenshot_Android(int score) {
  isProcessing = true;
  // The picture is the game's frame, as the engine draws it: what the platform shows over it
  // (the banner, an earlier share sheet) is not in it.
  engine::KeepAppFrame();
  co_await engine::WaitEndOfFrame{};

  // A failed step is logged and ends this share; the guard is cleared either way, so the next
  // press can share again.
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  const std::string folder = MyScreenshotFolder();
  // The name comes from the clock alone, so nothing outside can steer where the file goes.
  const std::string name = engine::WallClock::Current().Now().Format() + ".png";
  const std::string path = (std::filesystem::path(folder) / name).string();
  if (folder.empty()) {
    engine::Log::Error("SHARE ERROR: NO DATA FOLDER");
  } else if (!engine::CaptureAppFrame(rgb, width, height)) {
    engine::Log::Error("SHARE ERROR: NOTHING WAS DRAWN");
  } else if (!engine::WritePng(path, rgb, width, height)) {
    engine::Log::Error("SHARE ERROR: THE PICTURE COULD NOT BE WRITTEN; NOTHING WAS SHARED");
  } else {
    const std::string absolute = std::filesystem::absolute(path).string();
    JavaClass intentClass("android.content.Intent");
    JavaObjectRef intent = JavaObject::New("android.content.Intent");
    if (intent) {
      intent->Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
      JavaValue uri =
          JavaClass("android.net.Uri").CallStatic("parse", {std::string("file://") + absolute});
      intent->Call("putExtra", {intentClass.GetStatic("EXTRA_STREAM"), uri});
      intent->Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), MyShareScoreText(score)});
      intent->Call("putExtra", {intentClass.GetStatic("EXTRA_SUBJECT"), MyGameName()});
      intent->Call("setType", {std::string("image/jpeg")});
      JavaValue activity = JavaClass(engine::sdk::kPlayerClass).GetStatic("currentActivity");
      if (auto* a = std::get_if<JavaObjectRef>(&activity); a && *a)
        (*a)->Call("startActivity", {intent});
    }
  }
  isProcessing = false;
}

// --- Links ---

bool MySocial::MyOpenURL(const std::string& url) {
  engine::sdk::UrlOpener* opener = engine::sdk::UrlOpener::TryCurrent();
  return opener && opener->Open(url);
}

void MySocial::MyRate() {
  MySavedData::Instance()->AppWasRated = true;
  MyOpenURL(MyAppURL());
}

void MySocial::MyOpenProfile(const std::string& appLink, const std::string& webAddress) {
  const float before = engine::FrameClock::Current().TimeSinceSceneLoad();
  MyOpenURL(appLink);
  // The clock stands still within a frame, so the web address follows on every call: a desktop
  // has no app to take the link up.
  if (engine::FrameClock::Current().TimeSinceSceneLoad() - before <= 1.0f) MyOpenURL(webAddress);
}

void MySocial::MyOpenFacebook() {
  MyOpenProfile("fb://profile/" + Links().FacebookProfileID, Links().FacebookWebPage);
}

void MySocial::MyOpenTwitter() {
  MyOpenProfile("twitter://user?screen_name=" + Links().TwitterHandle, Links().TwitterWebPage);
}

void MySocial::MyOpenQuellmoor() {
  MyOpenURL(Links().MakerWebPage);
}
