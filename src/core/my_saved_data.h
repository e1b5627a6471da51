#pragma once
// The player record, reached as MySavedData::Instance(): best score, gems, unlocked balls, the
// sound switch, first-play flags, and a few values that live only while the app runs (pacing
// dates, the interface's animation time, the open windows). Other components read and write the
// fields directly; nothing is written to disk during play. Before its first frame the record
// loads itself from "gamesavedata.json" in the data folder and finishes start-up; it saves itself
// when the app is paused or quits.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/handle.h"
#include "engine/flow/wall_clock.h"
#include "src/core/my_singleton.h"

class MyModal;

class MySavedData : public MySingleton<MySavedData> {
 public:
  // Declaration order is the order of the members in the save file.
  bool AppWasRated = false;
  bool SoundIsOn = true;
  int32_t BestScore = 0;
  int32_t Gems = 0;
  bool InstructionsShownOnce = false;
  // Save IDs of the unlocked ball options, in the order they were unlocked.
  std::vector<std::string> myUnlockedBalls;
  // Pacing clocks: never in the file, so both start when the app starts.
  engine::DateTime Date_Interstitial_Shown = engine::DateTime::MinValue();
  engine::DateTime Date_RatingRequest_Shown = engine::DateTime::MinValue();
  // Seconds of every interface slide and fade.
  float DurationUI = 0.35f;
  // Set when the first-play instructions show or a line is started; cleared at load and resume.
  bool InstructionsShown = false;
  // The windows whose backdrop is shown, once per fade-in not yet faded out. Handles, so a window
  // destroyed while listed reads as none instead of dangling. Never saved.
  std::vector<engine::Handle<MyModal>> ModalWindowsActive;

  static constexpr const char* kSaveFileName = "gamesavedata.json";

  // The data folder joined with the save file's name; empty when the app has no data folder (tests
  // that never touch the disk), and then loading and saving do nothing.
  std::string MySavePath() const;
  // Reads the save file into the record and finishes start-up; runs once, before the first frame.
  void MyLoad();
  // Writes the whole record to the save file. A failure is logged; the old file stays.
  void MySave();
  // Deletes the save file; nothing in the game calls it, it is there for a control.
  void MyDeleteData();
  // Listener of the interstitial's opening; the game has nothing to stop, so it does nothing.
  void MyPauseIfPlaying() {}

  // Minutes from the stored date to now by the wall clock; negative if the clock was set back.
  float MyTimeSinceLastInterstitialShown_Minutes() const;
  float MyTimeSinceLastRatingRequestShown_Minutes() const;
  // The interstitial pacing rule: true when an advert was shown (and the game must not start).
  bool MyShowInterstitial();
  // The rating pacing rule: shows modal when a request is due and the app was not rated.
  void MyRequestRating(MyModal* modal);
  // Diagnostic hook; writes nothing.
  void MyLog(const std::string& message) { (void)message; }

  // The saved members as the file holds them, and reading them back (only the members present;
  // a member of the wrong type keeps the value the record holds, with a warning). Reading never
  // throws.
  nlohmann::ordered_json ToSaveJson() const;
  void FromSaveJson(const nlohmann::json& json);
  // Every field, the two dates included (as "yyyy-MM-dd-HHmmss"), for the automation dump.
  nlohmann::ordered_json ToDumpJson() const;

  void Start() override;
  void OnAppPause() override;
  void OnAppResume() override;
  void OnAppQuit() override;

 private:
  bool loaded_ = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool saveBlocked_ = false;
};
