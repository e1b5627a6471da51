#pragma once
// The player record, reached as MySavedData::Instance(). For now it holds only what the interface
// uses while the app runs; the persisted fields, the save file and the start-up work join it with
// the rest of the record.

#include <vector>

#include "engine/base/handle.h"
#include "src/core/my_singleton.h"

class MyModal;

class MySavedData : public MySingleton<MySavedData> {
 public:
  // Seconds of every interface slide and fade.
  float DurationUI = 0.35f;
  // The windows whose backdrop is shown, once per fade-in not yet faded out. Handles, so a window
  // destroyed while listed reads as none instead of dangling.
  std::vector<engine::Handle<MyModal>> ModalWindowsActive;
};
