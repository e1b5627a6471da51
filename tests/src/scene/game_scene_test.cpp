#include "src/scene/game_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/app.h"
#include "engine/render/device_profile.h"

namespace {
using engine::Vec3;

// On every device profile the framing fits the whole playfield between the interface's bands:
// its top edge under the top band (unsafe inset plus the band), its bottom edge over the bottom
// band (unsafe inset, band and banner room), the hoop's reach and the resting ball inside, and
// the sky covering the view.
TEST(GameSceneTest, TheFramingKeepsThePlayfieldBetweenTheBandsOnEveryDeviceProfile) {
  for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
    engine::App app;
    device.ApplyTo(app.GetScreen());
    game_scene::GameScene g;
    app.LoadScene([&](engine::Scene& s) { g = game_scene::BuildGameScene(s, {false, false}); });
    app.Step(0.02f);
    ASSERT_EQ(engine::Camera::Main(), g.mainCamera) << device.name;
    EXPECT_FALSE(g.mainCamera->orthographic);
    EXPECT_EQ(g.mainCamera->GetTransform().Forward(), Vec3(0, 0, 1));

    const float w = float(device.width), h = float(device.height);
    // Pixels per canvas unit against 1080 × 1920, halfway between width and height.
    const float scale = std::sqrt(w / 1080 * (h / 1920));
    const float dots = device.dpi / 160;
    const float banner = 50 * float(std::nearbyint(dots));  // halves to even
    const engine::PixelRect safe = device.SafeArea();
    const float topBand = scale * (h - float(safe.y + safe.height) + game_scene::kCanvasEdgeTop);
    const float bottomBand = scale * (float(safe.y) + game_scene::kCanvasEdgeBottom + banner);

    const float hw = game_scene::kPlayfieldWidth / 2, hh = game_scene::kPlayfieldHeight / 2;
    for (Vec3 corner : {Vec3(-hw, -hh, 0), Vec3(hw, -hh, 0), Vec3(hw, hh, 0), Vec3(-hw, hh, 0)}) {
      const Vec3 p = g.mainCamera->WorldToScreenPoint(corner);
      EXPECT_GE(p.x, -0.5f) << device.name;
      EXPECT_LE(p.x, w + 0.5f) << device.name;
      EXPECT_GE(p.y, bottomBand - 0.5f) << device.name;
      EXPECT_LE(p.y, h - topBand + 0.5f) << device.name;
    }
    // The hoop's farthest columns at their highest and lowest stay inside the playfield's room.
    const Vec3 anchor = g.hoopAnchor->GetTransform().Position();
    for (Vec3 hoopAt : {anchor + Vec3(-8, 4, 0), anchor + Vec3(8, 4, 0), anchor + Vec3(0, -4, 0)}) {
      const Vec3 p = g.mainCamera->WorldToScreenPoint(hoopAt);
      EXPECT_GT(p.x, 0) << device.name;
      EXPECT_LT(p.x, w) << device.name;
      EXPECT_GT(p.y, bottomBand) << device.name;
      EXPECT_LT(p.y, h - topBand) << device.name;
    }
    // The rules' frame sits where the view's axis meets the plane z = 0.
    const Vec3 eye = g.mainCamera->GetTransform().Position();
    const Vec3 frame = g.rulesFrame->GetTransform().Position();
    EXPECT_NEAR(frame.x, eye.x, 1e-4f) << device.name;
    EXPECT_NEAR(frame.y, eye.y, 1e-4f) << device.name;
    EXPECT_EQ(frame.z, 0) << device.name;
    // Every throw starts with the ball on or just above the court's surface, outside the court's
    // trigger, and its start shows on the screen: the view measured at each of the hoop's places.
    const float surface = g.court->GetTransform().LocalPosition().y;
    const float triggerTop = g.courtTrigger->GetTransform().Position().y + 4 - frame.y;
    EXPECT_LT(triggerTop, surface) << device.name;
    for (Vec3 hoopAt : {Vec3(0, 0, 0), Vec3(-8, 4, 0), Vec3(8, -4, 0), Vec3(8, 4, 0)}) {
      const float d = glm::distance(frame + hoopAt, eye);
      const float viewHeight = d * 2 * std::tan(30 * engine::kDegToRad);
      const float ballBottom = -0.5f * viewHeight + 2 - game_scene::kBallRadius;
      EXPECT_GE(ballBottom, surface - 1e-3f) << device.name;
      EXPECT_LT(ballBottom, surface + 0.8f) << device.name;
      EXPECT_GT(g.mainCamera->WorldToScreenPoint(frame + Vec3(0, ballBottom, 0)).y, -0.5f)
          << device.name;
    }
    // The sky covers the view (its edges reach the screen's, within half a pixel).
    const engine::Transform& sky = g.background->GetTransform();
    const Vec3 low = g.mainCamera->WorldToScreenPoint(sky.TransformPoint({-0.5f, -0.5f, 0}));
    const Vec3 high = g.mainCamera->WorldToScreenPoint(sky.TransformPoint({0.5f, 0.5f, 0}));
    EXPECT_TRUE(low.x <= 0.5f && low.y <= 0.5f && high.x >= w - 0.5f && high.y >= h - 0.5f)
        << device.name;
  }
}

}  // namespace
