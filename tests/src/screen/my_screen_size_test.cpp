/*
 * Measures how wide and high the camera's view is, in world units, at a target object's distance.
 * Build puts the camera 10 units in front of the target on a 1080 × 1920 screen, and the tests
 * query the sizer directly, without stepping a frame.
 */
#include "src/screen/my_screen_size.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/app.h"

namespace {
using engine::App;
using engine::Camera;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

class ScreenSizeTest : public ::testing::Test {
 protected:
  void Build(bool orthographic) {
    MyScreenSize::ResetForTesting();
    app.GetScreen().Set(1080, 1920, 420);
    app.LoadScene([&](Scene& s) {
      GameObject* c = s.CreateObject("Main Camera");
      c->GetTransform().SetLocalPosition({0, 0, -10});
      camera = c->AddComponent<Camera>();
      camera->orthographic = orthographic;
      camera->orthographicSize = 8;
      target = s.CreateObject("target");
      sizer = s.CreateObject("sizer")->AddComponent<MyScreenSize>();
    });
  }
  App app;
  Camera* camera = nullptr;
  GameObject* target = nullptr;
  MyScreenSize* sizer = nullptr;
};

TEST_F(ScreenSizeTest, PerspectiveViewAtTenUnitsAhead) {
  Build(false);
  // Build neither assigns this field nor steps, so the sizer has to find the camera while the
  // scene loads.
  ASSERT_EQ(sizer->myCamera, camera);
  const float aspect = 1080.0f / 1920.0f;
  // Twice the distance times the tangent of half the 60° field: 2 × 10 × 0.57735.
  EXPECT_NEAR(sizer->MyScreenHeight(target), 11.547f, 1e-3f);
  EXPECT_NEAR(sizer->MyScreenWidth(target), 11.547f * aspect, 1e-3f);
}

TEST_F(ScreenSizeTest, DistanceIsMeasuredInThreeDimensions) {
  Build(false);
  target->GetTransform().SetPosition({6, 8, 0});  // 10 deep, 10 off the axis
  // The straight-line distance √(36 + 64 + 100) ≈ 14.14 counts, not the depth of 10, so the height
  // is about 16.33.
  EXPECT_NEAR(sizer->MyScreenHeight(target), std::sqrt(200.0f) * 2 * std::tan(0.5235988f), 1e-3f);
}

TEST_F(ScreenSizeTest, AnswersFollowTheScreenShapeAtOnce) {
  Build(false);
  // No Step follows: the answer must use the new square shape at once.
  app.GetScreen().Set(1200, 1200, 420);
  EXPECT_NEAR(sizer->MyScreenWidth(target), 11.547f, 1e-3f);
}

TEST_F(ScreenSizeTest, OrthographicViewFromTheScreenCorners) {
  Build(true);
  // The screen point (0, -1) lies just off the bottom edge: half the view height, and a pixel.
  EXPECT_NEAR(sizer->MyScreenHeight(target), 16 + 16.0f / 1920 * 2, 1e-3f);
  // Width comes out two pixels short, 9 − 0.0167 units; the tolerance is fine enough to notice.
  EXPECT_NEAR(sizer->MyScreenWidth(target), 16 * 1080.0f / 1920 - 16.0f / 1920 * 2, 1e-3f);
}

}  // namespace
