#pragma once
// What the running game needs around its scene for the player's record and its sound: the data
// folder (--data-dir, or the platform's per-user folder), the sound device, and SIGINT/SIGTERM as
// a quit that saves. Made once in main, after the window (whose video system would otherwise take
// over the signals), and added to the app as a system.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/platform/app.h"
#include "engine/platform/quit_signals.h"
#include "engine/storage/data_folder.h"

namespace app {

class AppServices {
 public:
  AppServices(engine::App& app, const std::string& dataDir);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

 private:
  engine::App& app_;
  std::unique_ptr<engine::DataFolder> folder_;
  engine::AudioDevice audio_;
  engine::QuitSignals signals_;
};

// The folder the record lives in: dataDir when given, else the platform's; empty when neither
// can be had (the reason is logged, and the game runs without saving).
std::string ChooseDataFolder(const std::string& dataDir);

}  // namespace app
