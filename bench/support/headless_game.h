#pragma once
// The game as main starts it, for benchmarks: the app's services (a temporary data folder that
// goes with it, the sound device), the host, drawn on a hidden offscreen window or not at all, and
// the game loaded on a phone's screen, with a fixed seed.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "src/app/app_services.h"
#include "src/app/game_app.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/screen/my_center_camera.h"
#include "src/screen/my_screen_dimensions.h"
#include "src/screen/my_screen_size.h"
#include "src/services/my_ads_google.h"
#include "src/services/my_platform_settings.h"
#include "src/services/my_social.h"
#include "src/services/my_sounds.h"

namespace bench {

class HeadlessGame {
 public:
  // None when the host cannot start; the reason is in error.
  static std::unique_ptr<HeadlessGame> Start(bool draw, std::string& error,
                                             const char* device = "pixel-7") {
    // Silent and offscreen, as main runs --headless, unless the caller's environment asks.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ForgetSingletons();
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    engine::HostOptions options = game_app::DefaultHostOptions();
    options.app.seed = 1;
    options.drawing =
        draw ? engine::HostOptions::Drawing::Headless : engine::HostOptions::Drawing::None;
    options.window.device = engine::FindDeviceProfile(device);
    game->host_ = engine::Host::Create(options, error);
    if (!game->host_) return nullptr;
    game->services_->Attach(game->host_->GetApp());
    game->scene = game_app::LoadGame(*game->host_);
    return game;
  }
  ~HeadlessGame() {
    host_.reset();  // its shut-down saves into the folder, which goes last
    services_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Host& Host() { return *host_; }
  engine::App& App() { return host_->GetApp(); }
  void Step(int frames = 1) { host_->StepFrames(frames); }

  game_scene::GameScene scene;

 private:
  HeadlessGame() : folder_(MakeFolder()), services_(std::make_unique<app::AppServices>(folder_)) {}
  // A benchmark starts the game many times in one process: each start begins as a new run of
  // the game would, without the scene singletons of the one before.
  static void ForgetSingletons() { ResetAllSingletons(); }
  static std::string MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bankshot-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  std::string folder_;
  std::unique_ptr<app::AppServices> services_;
  std::unique_ptr<engine::Host> host_;
};

}  // namespace bench
