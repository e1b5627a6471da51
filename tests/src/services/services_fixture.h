#pragma once
// The device services over a small scene: the app with fingers and the canvas, the stand-ins
// answering at once from their own threads, links recorded, a temporary data folder, and the
// services' scene object built as the game builds it.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/canvas/canvas_system.h"
#include "engine/input/fingers.h"
#include "engine/platform/app.h"
#include "engine/sdk/device_services.h"
#include "engine/storage/data_folder.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/scene/app_settings.h"
#include "src/scene/services_scene.h"
#include "src/services/my_ads_google.h"
#include "src/services/my_platform_settings.h"
#include "src/services/my_social.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class ServicesHarness {
 public:
  explicit ServicesHarness(engine::sdk::DeviceServicesOptions options = {},
                           const std::string& folderName = "services")
      : temp(folderName), folder(temp.Path()), dataFolder((ResetAllSingletons(), folder)) {
    options.adLatencySeconds = 0;
    options.leaderboardLatencySeconds = 0;
    options.recordUrls = true;
    options.dataFolder = folder;
    for (const MyLeaderboard& b : app_settings::Android().Leaderboards)
      options.leaderboardTitles.push_back({b.LeaderboardID, b.Name});
    services = std::make_unique<engine::sdk::DeviceServices>(options);
    app.AddSystem(&fingers);
    app.AddSystem(&canvas);
    app.LoadScene([&](engine::Scene& s) { built = services_scene::BuildServices(s, ui); });
  }
  ~ServicesHarness() {
    app.Shutdown();
    services.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app.Step(1.0f / 60);
  }
  // Lets the stand-ins answer what is due, then runs a frame, which takes their answers in.
  void Settle() {
    services->ads.WaitIdle();
    services->leaderboard.WaitIdle();
    Step();
  }

  TempFolder temp;
  std::string folder;
  engine::App app;
  engine::DataFolder dataFolder;
  engine::Fingers fingers;
  engine::CanvasSystem canvas;
  std::unique_ptr<engine::sdk::DeviceServices> services;
  game_interface::GameInterface ui;
  services_scene::Services built;
};

}  // namespace test_support
