#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "src/scenery/my_color_pair.h"
#include "src/scenery/my_color_shifter.h"
#include "tests/support/game_harness.h"

namespace {

TEST(GameSceneDrawTest, SkyBallAndHoopShowWhereTheSceneSaysOnASmallPhone) {
  test_support::GameHarness game({.draw = true, .device = "iphone-se", .scene = {false, false}});
  engine::Window* window = game.window();
  ASSERT_NE(window, nullptr);
  const game_scene::GameScene& g = game.scene;
  game.Step(1, 0.02f);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(window->GetRenderer().ReadFrame(rgb, w, h));
  EXPECT_EQ(w, 750);
  EXPECT_EQ(h, 1334);
  auto at = [&](engine::Vec3 world) {
    const engine::Vec3 p = g.mainCamera->WorldToScreenPoint(world);
    const size_t i = (size_t(h - 1 - int(p.y)) * size_t(w) + size_t(p.x)) * 3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  // The sky's top row is the first pair's top colour.
  const auto* shifter = g.scenery->GetComponent<MyColorShifter>();
  const engine::Color top = shifter->CurrentFirstPair->MyTopColor();
  const size_t topRow = size_t(w / 2) * 3;
  EXPECT_NEAR(rgb[topRow + 0], top.r * 255, 4);
  EXPECT_NEAR(rgb[topRow + 1], top.g * 255, 4);
  EXPECT_NEAR(rgb[topRow + 2], top.b * 255, 4);
  // The ball's middle is orange leather (or a dark seam), never sky.
  const auto ball = at(g.balls[0]->GetTransform().Position() + engine::Vec3(0.3f, 0.3f, 0));
  EXPECT_GT(ball[0], ball[2] + 60);
  // The backboard's face is white above its target square.
  const auto board = at(g.backboard->GetTransform().Position() + engine::Vec3(0, 0.9f, 0));
  EXPECT_GT(board[0] + board[1] + board[2], 600);
}

}  // namespace
