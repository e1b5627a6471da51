#pragma once
// What the running game needs besides its host for the player's record and its sound: the data
// folder, the sound device, and SIGINT/SIGTERM as a quit that saves. Made in main before the host
// and destroyed after it, so the host's shut-down (the quit, and its save) still finds the folder.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/platform/app.h"
#include "engine/platform/quit_signals.h"
#include "engine/storage/data_folder.h"

namespace app {

class AppServices {
 public:
  // folder empty: the game runs without saving.
  explicit AppServices(const std::string& folder);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // Lets the signals reach the app's loop.
  void Attach(engine::App& app) { app.AddSystem(&signals_); }

 private:
  std::unique_ptr<engine::DataFolder> folder_;
  engine::AudioDevice audio_;
  engine::QuitSignals signals_;
};

// The folder the record lives in: dataDir when given, else the platform's; empty when neither
// can be had (the reason is logged, and the game runs without saving).
std::string ChooseDataFolder(const std::string& dataDir);

}  // namespace app
