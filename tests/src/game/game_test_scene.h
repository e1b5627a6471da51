#pragma once
// The game harness with what the game's own tests reach for: frames of exactly one physics step,
// fingers placed at points of the rules' frame or on buttons, and waits for the ball. Several of
// these may be made one after another in one test: every scene singleton starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/scene/game_scene.h"
#include "src/screen/my_center_camera.h"
#include "src/screen/my_screen_size.h"
#include "src/services/my_ads_google.h"
#include "src/services/my_platform_settings.h"
#include "src/services/my_social.h"
#include "src/services/my_sounds.h"
#include "tests/support/game_harness.h"

namespace game_test {

constexpr float kFrame = engine::FrameClock::kFixedStep;

// Forgets the singletons a scene of an earlier harness left behind.
struct FreshSingletons {
  FreshSingletons() { ResetAllSingletons(); }
};

class GameTestScene : private FreshSingletons {
 public:
  explicit GameTestScene(const std::string& device = "pixel-7", uint32_t seed = 1,
                         bool draw = false)
      : harness({.draw = draw, .device = device, .seed = seed}),
        app(harness.app()),
        g(harness.scene),
        loop(g.gameLoop),
        ball(loop->myBasketballs[0]) {}

  void Step(int frames = 1) { harness.Step(frames, kFrame); }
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
  engine::FingerInjector& Fingers() { return harness.host().Injector(); }
  // Pressed and released at the button's centre, through the fingers and the event system.
  void Press(engine::Button* button) {
    const auto c = button->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
    const engine::Vec2 at = (c[0] + c[2]) * 0.5f;
    Fingers().Down(7, at);
    Step();
    Fingers().Up(7, at);
    Step();
  }
  // A stroke from a to b (points of the rules' frame), one frame each: down, moved, up.
  void DrawLine(engine::Vec2 a, engine::Vec2 b) {
    Fingers().Down(1, ScreenOf(World(a)));
    Step();
    Fingers().Move(1, ScreenOf(World(b)));
    Step();
    Fingers().Up(1, ScreenOf(World(b)));
    Step();
  }
  // Plays until the hoop has slid to its place and the ball is on its way up.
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
  engine::Window* Window() { return harness.window(); }

  test_support::GameHarness harness;
  engine::App& app;
  game_scene::GameScene& g;
  GameLoop* loop;
  MyBasketball* ball;
};

}  // namespace game_test
