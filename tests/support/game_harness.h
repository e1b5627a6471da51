#pragma once
// The real game on the real frame loop, headless: the host builds the app and its systems (a
// hidden offscreen window when the test draws, none otherwise), the game's scene is loaded as
// the game loads it, and the test drives everything by hand: frame time, the wall clock (which
// moves with the frames from a fixed date), a fixed seed, a temporary data folder that goes with
// the harness, and scripted fingers in screen pixels.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/flow/wall_clock.h"
#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "engine/storage/data_folder.h"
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
#include "tests/support/temp_folder.h"

namespace test_support {

struct GameHarnessOptions {
  // Draw for real (offscreen GL), for tests that read pixels.
  bool draw = false;
  // A phone profile's screen; none keeps the default window size.
  std::string device;
  uint32_t seed = 1;
  game_scene::Options scene{};
  // False: the harness builds the host only and the test loads its own scene.
  bool loadGame = true;
};

class GameHarness {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit GameHarness(GameHarnessOptions options = {}) : dataFolder_(temp_.Path()) {
    ResetSingletons();
    // The record saves where the game's own data folder service says, as in the game.
    if (!engine::DataFolder::TryCurrent())
      folderService_ = std::make_unique<engine::DataFolder>(dataFolder_.string());
    engine::HostOptions ho = game_app::DefaultHostOptions();
    ho.app.seed = options.seed;
    ho.drawing =
        options.draw ? engine::HostOptions::Drawing::Headless : engine::HostOptions::Drawing::None;
    if (!options.device.empty()) {
      ho.window.device = engine::FindDeviceProfile(options.device);
      ho.window.hiddenShrink = 4;  // the tests read the frame, never the hidden window
      EXPECT_NE(ho.window.device, nullptr) << "no phone profile " << options.device;
    }
    std::string error;
    host_ = engine::Host::Create(ho, error);
    if (!host_) {
      ADD_FAILURE() << "the host could not start: " << error;
      ho.drawing = engine::HostOptions::Drawing::None;  // keep the test's code running
      host_ = engine::Host::Create(ho, error);
    }
    app().Wall().SetSource([this] { return kStart.AddSeconds(app().Clock().Time()); });
    if (options.loadGame) scene = game_app::LoadGame(*host_, options.scene);
  }
  ~GameHarness() {
    host_.reset();
    folderService_.reset();
  }
  // Each game starts with fresh singletons, as a new run of the app would: one the last game's
  // shutdown marked as gone would otherwise answer with its inert stand-in (a screen of no size).
  static void ResetSingletons() { ResetAllSingletons(); }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  engine::Host& host() { return *host_; }
  engine::App& app() { return host_->GetApp(); }
  engine::Window* window() { return host_->GetWindow(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) host_->Step(dt);
  }
  // One finger down, then up a frame later, at a pixel position.
  void Tap(engine::Vec2 at, int64_t id = 1) {
    host_->Injector().Down(id, at);
    Step();
    host_->Injector().Up(id, at);
    Step();
  }
  // Down at from, moved in equal steps (one per frame) to to, then lifted there.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int steps, int64_t id = 1) {
    host_->Injector().Down(id, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      host_->Injector().Move(id, from + (to - from) * (float(i) / float(steps)));
      Step();
    }
    host_->Injector().Up(id, to);
    Step();
  }

  // What the game scene's builder returned.
  game_scene::GameScene scene;

 private:
  static inline const engine::DateTime kStart = engine::DateTime::FromParts(2024, 3, 1, 12);
  TempFolder temp_{"game"};
  std::filesystem::path dataFolder_;
  std::unique_ptr<engine::DataFolder> folderService_;
  std::unique_ptr<engine::Host> host_;
};

}  // namespace test_support
