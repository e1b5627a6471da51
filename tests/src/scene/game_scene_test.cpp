#include "src/scene/game_scene.h"

#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/render/device_profile.h"

namespace {
using engine::Vec3;

// On every phone profile the whole playfield, the hoop's reach and the resting ball are on screen.
TEST(GameSceneTest, ThePlayfieldIsInViewOnEveryDeviceProfile) {
  for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
    engine::App app;
    device.ApplyTo(app.GetScreen());
    game_scene::GameScene g;
    app.LoadScene([&](engine::Scene& s) { g = game_scene::BuildGameScene(s, {false}); });
    app.Step(0.02f);
    ASSERT_EQ(engine::Camera::Main(), g.mainCamera) << device.name;
    EXPECT_FALSE(g.mainCamera->orthographic);
    EXPECT_EQ(g.mainCamera->fieldOfView, 60);
    EXPECT_LT(g.mainCamera->GetTransform().Position().z, 0) << device.name;
    EXPECT_EQ(g.mainCamera->GetTransform().Forward(), Vec3(0, 0, 1));

    const float hw = game_scene::kPlayfieldWidth / 2, hh = game_scene::kPlayfieldHeight / 2;
    const float w = float(device.width), h = float(device.height);
    for (Vec3 corner : {Vec3(-hw, -hh, 0), Vec3(hw, -hh, 0), Vec3(hw, hh, 0), Vec3(-hw, hh, 0)}) {
      const Vec3 p = g.mainCamera->WorldToScreenPoint(corner);
      EXPECT_GE(p.x, -0.5f) << device.name;
      EXPECT_LE(p.x, w + 0.5f) << device.name;
      EXPECT_GE(p.y, -0.5f) << device.name;
      EXPECT_LE(p.y, h + 0.5f) << device.name;
    }
    // The hoop's farthest column, at its highest, stays inside the view.
    const Vec3 anchor = g.hoopAnchor->GetTransform().Position();
    for (Vec3 hoopAt : {anchor + Vec3(-8, 4, 0), anchor + Vec3(8, 4, 0), anchor + Vec3(0, -4, 0)}) {
      const Vec3 p = g.mainCamera->WorldToScreenPoint(hoopAt);
      EXPECT_GT(p.x, 0) << device.name;
      EXPECT_LT(p.x, w) << device.name;
      EXPECT_GT(p.y, 0) << device.name;
      EXPECT_LT(p.y, h) << device.name;
    }
    // The ball rests on the floor's surface.
    EXPECT_NEAR(g.balls[0]->GetTransform().Position().y - game_scene::kBallRadius,
                game_scene::kCourtTop, 1e-4f);
    // The sky is the farthest thing drawn and covers the view.
    EXPECT_GT(glm::distance(g.background->GetTransform().Position(),
                            g.mainCamera->GetTransform().Position()),
              g.mainCamera->GetTransform().Position().z * -1 + 20);
  }
}

}  // namespace
