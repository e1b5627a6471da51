/*
 * Loads the player record once at start, writes it back when the app pauses or quits, and paces
 * adverts and rating requests by the wall clock. MyLoad settles whether later saves are allowed:
 * MySave refuses until a load has run, and also when a damaged file could be neither copied nor
 * moved aside. Parsing is left to saved_json and disk work to file_store; the code here decides
 * what happens when either fails. Adverts are destroyed on pause and made again on resume.
 */
#include "src/core/my_saved_data.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_store.h"
#include "src/core/input_limits.h"
#include "src/core/saved_json.h"
#include "src/game/game_loop.h"
#include "src/services/my_ads_google.h"
#include "src/ui/my_modal.h"

namespace {

// Falls back to the system's time when no WallClock is current, so pacing and the names of kept
// files work without one.
engine::DateTime Now() {
  const engine::WallClock* clock = engine::WallClock::TryCurrent();
  return clock ? clock->Now() : engine::WallClock::SystemNow();
}

}  // namespace

std::string MySavedData::MySavePath() const {
  const engine::DataFolder* folder = engine::DataFolder::TryCurrent();
  return folder ? folder->FilePath(kSaveFileName) : std::string();
}

void MySavedData::Start() {
  MyLoad();
}

void MySavedData::MyLoad() {
  if (loaded_) return;
  // Set before the read, so even a failed load counts: MySave then depends on saveBlocked_ alone.
  // A second call returns above and cannot add the advert listener twice.
  loaded_ = true;
  const std::string path = MySavePath();
  if (!path.empty()) {
    engine::file_store::RemoveLeftovers(path);
    const engine::file_store::ReadResult file =
        engine::file_store::Read(path, input_limits::kLargestSaveFile);
    // Holds the read error, or else the reason the bytes are no record. Empty with a non-empty
    // lost list means the record took in only part of the file.
    std::string problem = file.error;
    saved_json::Reading reading;
    if (file.ok) reading = saved_json::Apply(*this, file.bytes);
    if (file.ok) problem = reading.unreadable;
    if (file.ok && problem.empty() && !reading.lost.empty()) {
      // Read around what was lost: the file as it was goes aside before a save can replace it.
      std::string error;
      const std::string keptAs =
          engine::file_store::KeepCopy(path, file.bytes, Now().Format(), error);
      if (keptAs.empty()) {
        saveBlocked_ = true;
        engine::Log::Error("The player record " + path +
                           " could not be read whole, nor a copy kept aside (" + error +
                           "); it will not be overwritten.");
      } else {
        engine::Log::Warning("The player record " + path +
                             " could not be read whole; the file as it was is kept as " + keptAs +
                             ".");
      }
    }
    // With no file there is nothing to preserve: the record keeps its creation values and saving
    // stays allowed.
    if (file.exists && !problem.empty()) {
      std::string error;
      const std::string keptAs = engine::file_store::SetAside(path, Now().Format(), error);
      if (keptAs.empty()) {
        // Saving now would replace the only copy of the player's progress: keep it untouched.
        saveBlocked_ = true;
        engine::Log::Error("The player record " + path + " cannot be read (" + problem +
                           ") nor moved aside (" + error + "); it will not be overwritten.");
      } else {
        engine::Log::Warning("The player record " + path + " cannot be read (" + problem +
                             "); kept as " + keptAs + ", starting from a new record.");
      }
    }
  }

  // The advert component outlives scene loads and may outlive the record, so the listener
  // reaches the record through a handle.
  engine::Handle<MySavedData> self(this);
  MyAds_Google::Instance()->MyInterstitial_Opening.Add([self] {
    if (MySavedData* record = self.Get()) record->MyPauseIfPlaying();
  });
  MyAds_Google::Instance()->MyCreateBanner();
  MyAds_Google::Instance()->MyCreateInterstitial();

  const engine::DateTime now = Now();
  // MinValue stands for never set. Counting from now means a load at 12:00 allows no interstitial
  // until after 12:02.
  if (Date_Interstitial_Shown == engine::DateTime::MinValue()) Date_Interstitial_Shown = now;
  if (Date_RatingRequest_Shown == engine::DateTime::MinValue()) Date_RatingRequest_Shown = now;
  // The file carries this member too, so it must be cleared after the read or an earlier run's
  // true would survive.
  InstructionsShown = false;

  GameLoop::Instance()->MyRestore();
}

void MySavedData::MySave() {
  const std::string path = MySavePath();
  if (path.empty()) return;
  engine::DataFolder& folder = engine::DataFolder::Current();
  if (!loaded_) {
    // A record that never loaded holds creation values, not the player's: writing it would wipe
    // the progress on disk.
    engine::Log::Warning("The player record was not saved: it was never loaded from " + path);
    return;
  }
  if (saveBlocked_) {
    engine::Log::Error("The player record was not saved: " + path +
                       " holds what could not be read and could not be kept aside.");
    folder.SetUnsaved("the file it would replace could not be kept aside");
    return;
  }
  std::string error;
  if (engine::file_store::WriteAtomically(path, saved_json::Text(*this), error)) {
    folder.SetUnsaved("");
    return;
  }
  struct stat info {};
  // Checked only after the write has failed, and only to word the log message.
  const bool previous = ::stat(path.c_str(), &info) == 0;
  engine::Log::Error("The player record could not be saved (" + error + ")" +
                     (previous ? "; the previous file is kept." : "; no earlier one is kept."));
  folder.SetUnsaved(error);
}

// The record in memory is untouched, so a later pause or quit can write the file again.
void MySavedData::MyDeleteData() {
  const std::string path = MySavePath();
  if (path.empty()) return;
  std::string error;
  if (!engine::file_store::Remove(path, error))
    engine::Log::Error("The player record could not be deleted (" + error + ")");
}

float MySavedData::MyTimeSinceLastInterstitialShown_Minutes() const {
  return float(Now().MinutesSince(Date_Interstitial_Shown));
}

float MySavedData::MyTimeSinceLastRatingRequestShown_Minutes() const {
  return float(Now().MinutesSince(Date_RatingRequest_Shown));
}

bool MySavedData::MyShowInterstitial() {
  MyLog("TIME SINCE LAST INTERSTITIAL " +
        std::to_string(MyTimeSinceLastInterstitialShown_Minutes()));
  // Exactly 2.0 minutes is still too soon. If the clock is set back an hour just after an advert,
  // the result is about -60 and none shows for some 62 minutes.
  if (!(MyTimeSinceLastInterstitialShown_Minutes() > 2.0f)) return false;
  if (!MyAds_Google::Instance()->MyAds_ShowInterstitial()) return false;
  // Moved only after an advert was shown, so a failed attempt can be retried on the next call.
  Date_Interstitial_Shown = Now();
  return true;
}

void MySavedData::MyRequestRating(MyModal* modal) {
  if (!(MyTimeSinceLastRatingRequestShown_Minutes() > 2.0f)) return;
  if (!AppWasRated && modal) modal->MyShowModal();
  // Unlike the interstitial date, this moves even when no window was shown: a due call with a null
  // modal, or for a rated app, still starts a new two-minute wait.
  Date_RatingRequest_Shown = Now();
}

nlohmann::ordered_json MySavedData::ToSaveJson() const {
  return saved_json::Members(*this);
}

void MySavedData::FromSaveJson(const nlohmann::json& json) {
  saved_json::Read(*this, json);  // what it loses, it logs
}

nlohmann::ordered_json MySavedData::ToDumpJson() const {
  nlohmann::ordered_json dump = saved_json::Members(*this);
  // Every field in declaration order, the in-memory ones included.
  nlohmann::ordered_json all;
  // ordered_json keeps insertion order, so the saved members are copied in two parts to let the
  // dates fall between myUnlockedBalls and DurationUI.
  for (const char* name : {"AppWasRated", "SoundIsOn", "BestScore", "Gems", "InstructionsShownOnce",
                           "myUnlockedBalls"})
    all[name] = dump[name];
  all["Date_Interstitial_Shown"] = Date_Interstitial_Shown.Format();
  all["Date_RatingRequest_Shown"] = Date_RatingRequest_Shown.Format();
  all["DurationUI"] = dump["DurationUI"];
  all["InstructionsShown"] = InstructionsShown;
  all["ModalWindowsActive"] = nlohmann::ordered_json::array();
  // A destroyed window's handle reads as none and is skipped; a window listed twice is named
  // twice.
  for (const auto& modal : ModalWindowsActive)
    if (modal) all["ModalWindowsActive"].push_back(modal->Name());
  return all;
}

void MySavedData::OnAppPause() {
  MyAds_Google::Instance()->MyDestroyAds();
  // A mobile system may end a paused app without any quit notification, so this can be the last
  // chance to save.
  MySave();
}

void MySavedData::OnAppResume() {
  InstructionsShown = false;
  MyAds_Google::Instance()->MyCreateBanner();
  MyAds_Google::Instance()->MyCreateInterstitial();
}

void MySavedData::OnAppQuit() {
  MySave();
}
