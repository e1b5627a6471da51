#pragma once
// The player record, reached as MySavedData::Instance(). For now it holds the fields the game and
// the interface use while the app runs; the save file and the rest of the start-up work join it
// with the rest of the record.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "src/core/my_singleton.h"

class MyModal;

class MySavedData : public MySingleton<MySavedData> {
 public:
  bool AppWasRated = false;
  bool SoundIsOn = true;
  int32_t BestScore = 0;
  int32_t Gems = 0;
  // The first-play instructions have been shown at least once; lines can be drawn only after.
  bool InstructionsShownOnce = false;
  std::vector<std::string> myUnlockedBalls;
  // Seconds of every interface slide and fade.
  float DurationUI = 0.35f;
  // In this run the instructions have shown, or the player has begun a line.
  bool InstructionsShown = false;
  // The windows whose backdrop is shown, once per fade-in not yet faded out. Handles, so a window
  // destroyed while listed reads as none instead of dangling.
  std::vector<engine::Handle<MyModal>> ModalWindowsActive;

  // Once the record is in place the intro opens; the save file is read first when it joins.
  void Start() override;
};
