#pragma once
// The whole game scene on the real frame loop, headless: physics, fingers and the interface's
// event system, a fixed seed, frames of exactly one physics step, no data folder (the record
// never touches the disk), and fingers placed by world points or on buttons. Draws for real
// (offscreen GL) when asked, for tests that look at pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "src/app/game_app.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/scene/game_scene.h"
#include "src/screen/my_center_camera.h"
#include "src/screen/my_screen_size.h"
#include "src/services/my_sounds.h"

namespace game_test {

constexpr float kFrame = engine::FrameClock::kFixedStep;

inline std::unique_ptr<engine::Host> MakeHost(const engine::DeviceProfile* profile, uint32_t seed,
                                              bool draw) {
  engine::HostOptions o = game_app::DefaultHostOptions();
  o.app.seed = seed;
  o.drawing = draw ? engine::HostOptions::Drawing::Headless : engine::HostOptions::Drawing::None;
  o.window.device = profile;
  std::string error;
  std::unique_ptr<engine::Host> host = engine::Host::Create(o, error);
  EXPECT_TRUE(host) << error;
  if (!host) {
    o.drawing = engine::HostOptions::Drawing::None;  // keep the test's code running
    host = engine::Host::Create(o, error);
  }
  return host;
}

class GameTestScene {
 public:
  explicit GameTestScene(const std::string& device = "pixel-7", uint32_t seed = 1,
                         bool draw = false)
      : profile(Reset(device)),
        host(MakeHost(profile, seed, draw)),
        app(host->GetApp()),
        injector(host->Injector()),
        window(host->GetWindow()) {
    app.LoadScene([&](engine::Scene& s) { g = game_scene::BuildGameScene(s); });
    loop = g.gameLoop;
    ball = loop->myBasketballs[0];
  }
  GameTestScene(const GameTestScene&) = delete;
  GameTestScene& operator=(const GameTestScene&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app.Step(kFrame);
  }
  void Seconds(float s) { Step(int(s / kFrame + 0.5f)); }
  // Steps until the condition holds, at most the given seconds; reports whether it came.
  template <class Condition>
  bool Until(Condition condition, float seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 p = g.mainCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A point of the rules' frame (y = 0 at the view's centre) in the world.
  engine::Vec3 World(engine::Vec2 rules) const {
    return g.rulesFrame->GetTransform().TransformPoint({rules.x, rules.y, 0});
  }
  // Pressed and released at the button's centre, through the fingers and the event system.
  void Press(engine::Button* button) {
    const auto c = button->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
    const engine::Vec2 at = (c[0] + c[2]) * 0.5f;
    injector.Down(7, at);
    Step();
    injector.Up(7, at);
    Step();
  }
  // A stroke from a to b (points of the rules' frame), one frame each: down, moved, up.
  void DrawLine(engine::Vec2 a, engine::Vec2 b) {
    injector.Down(1, ScreenOf(World(a)));
    Step();
    injector.Move(1, ScreenOf(World(b)));
    Step();
    injector.Up(1, ScreenOf(World(b)));
    Step();
  }
  // Plays until the hoop has slid to its place and the ball is in the air.
  bool UntilThrown(float seconds = 1) {
    return Until(
        [&] {
          return ball->Object()->ActiveSelf() && ball->myRigidBody &&
                 ball->myRigidBody->Velocity().y > 0;
        },
        seconds);
  }
  engine::Vec2 BallAt() const {
    const engine::Vec3 p = ball->GetTransform().LocalPosition();
    return {p.x, p.y};
  }

  const engine::DeviceProfile* profile = nullptr;
  std::unique_ptr<engine::Host> host;
  engine::App& app;
  engine::FingerInjector& injector;
  engine::Window* window = nullptr;
  game_scene::GameScene g;
  GameLoop* loop = nullptr;
  MyBasketball* ball = nullptr;

 private:
  // Each test starts with fresh singletons, as a new run of the game would.
  static const engine::DeviceProfile* Reset(const std::string& device) {
    MySavedData::ResetForTesting();
    GameLoop::ResetForTesting();
    MySounds::ResetForTesting();
    MyScreenSize::ResetForTesting();
    MyCenterCamera::ResetForTesting();
    const engine::DeviceProfile* profile = engine::FindDeviceProfile(device);
    EXPECT_NE(profile, nullptr) << device;
    return profile;
  }
};

}  // namespace game_test
