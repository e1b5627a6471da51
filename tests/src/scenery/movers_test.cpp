/*
 * Checks three scenery components by running them on real frames: a background that fills the
 * camera's view, a spinner, and a component that applies fixed quality settings. Each test builds
 * its own App, fills a scene inside LoadScene's callback and keeps raw pointers to what it made
 * there. It then steps the app by a set time and reads back the transforms or settings, so the
 * expected values follow from the step length and the number of steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "src/scenery/my_floating_background.h"
#include "src/scenery/my_quality_settings.h"
#include "src/scenery/my_spin.h"

namespace {
using engine::App;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

TEST(MyFloatingBackgroundTest, FillsTheViewAtItsDistanceWhereverTheCameraGoes) {
  App app;
  app.GetScreen().Set(1080, 1920, 420);
  engine::GameObject* camera = nullptr;
  MyFloatingBackground* bg = nullptr;
  app.LoadScene([&](Scene& s) {
    camera = s.CreateObject("Main Camera");
    camera->GetTransform().SetLocalPosition({2, 3, -30});
    camera->AddComponent<engine::Camera>();
    auto* o = s.CreateObject("Background");
    o->GetTransform().SetLocalPosition({0, 0, 10});
    bg = o->AddComponent<MyFloatingBackground>();
  });
  app.Step(0.02f);
  // The distance is the background's own starting z, not the 40 units that first separate it from
  // the camera at z = -30.
  EXPECT_EQ(bg->myDistance, 10);
  const Vec3 scale = bg->GetTransform().LocalScale();
  // The view's height 10 units away is 2 * 10 * tan(30°) = 11.547 for a 60° field of view; the
  // width follows the screen's shape, about 6.495.
  EXPECT_NEAR(scale.y, 11.547f, 1e-3f);
  EXPECT_NEAR(scale.x, 11.547f * 1080 / 1920, 1e-3f);
  EXPECT_NEAR(glm::distance(bg->GetTransform().Position(), Vec3(2, 3, -20)), 0, 1e-4f);
  camera->GetTransform().SetLocalPosition({-5, 0, 0});
  app.Step(0.02f);
  EXPECT_NEAR(glm::distance(bg->GetTransform().Position(), Vec3(-5, 0, 10)), 0, 1e-4f);
}

TEST(MySpinTest, RpmTurnsAboutTheObjectsOwnAxes) {
  struct Case {
    float rpm;
    bool reverse;
    float seconds;
    float expectedDegrees;  // about +z
  };
  // One rpm is 6° per second: 60 rpm for a quarter second gives 90°, and for a full second a whole
  // turn, back to 0.
  const Case cases[] = {{60, false, 0.25f, 90},
                        {60, true, 0.25f, -90},
                        {60, false, 1.0f, 0},
                        {0, false, 1.0f, 0},
                        {15, false, 1.0f, 90}};
  for (const Case& c : cases) {
    App app;
    MySpin* spin = nullptr;
    app.LoadScene([&](Scene& s) {
      spin = s.CreateObject("spinner")->AddComponent<MySpin>();
      spin->mySpinZ = true;
      spin->rpm = c.rpm;
      spin->myReverse = c.reverse;
    });
    // Adding a half rounds to the nearest whole frame count, so 0.25 s gives 5 frames even if the
    // division lands just under 5.
    for (int i = 0; i < int(c.seconds / 0.05f + 0.5f); ++i) app.Step(0.05f);
    const Vec3 x = spin->GetTransform().LocalRotation() * Vec3(1, 0, 0);
    const float a = c.expectedDegrees * engine::kDegToRad;
    EXPECT_NEAR(x.x, std::cos(a), 1e-3f) << c.rpm << " " << c.reverse;
    EXPECT_NEAR(x.y, std::sin(a), 1e-3f) << c.rpm << " " << c.reverse;
  }
}

TEST(MySpinTest, SeveralAxesTurnInOrderAboutTheLocalAxesAndResetClears) {
  App app;
  MySpin* spin = nullptr;
  app.LoadScene([&](Scene& s) {
    spin = s.CreateObject("spinner")->AddComponent<MySpin>();
    spin->mySpinX = spin->mySpinY = true;
    spin->rpm = 15;  // 90° per second
  });
  for (int i = 0; i < 20; ++i) app.Step(0.05f);
  const Quat expected =
      glm::angleAxis(1.5707963f, Vec3(1, 0, 0)) * glm::angleAxis(1.5707963f, Vec3(0, 1, 0));
  // One frame's turns compose about the local axes; over one second they sum to the same as
  // 90° about x then 90° about the new y only in the limit, so check the frame rule directly.
  Quat q(1, 0, 0, 0);
  // 15 rpm is 90° per second, so a 0.05 s frame turns 4.5° about each axis. Multiplying on the
  // right applies each turn about the axes as already turned.
  const float step = 15 * 6.0f * 0.05f * engine::kDegToRad;
  for (int i = 0; i < 20; ++i)
    q = q * glm::angleAxis(step, Vec3(1, 0, 0)) * glm::angleAxis(step, Vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, so the dot product's size is compared
  // with 1, not its sign.
  EXPECT_NEAR(std::abs(glm::dot(spin->GetTransform().LocalRotation(), q)), 1, 1e-4f);
  EXPECT_LT(std::abs(glm::dot(spin->GetTransform().LocalRotation(), expected)), 0.9999f);
  spin->MyResetRotation();
  EXPECT_EQ(spin->GetTransform().LocalRotation(), Quat(1, 0, 0, 0));
}

TEST(MyQualitySettingsTest, AppliesTheFixedValuesOnceBeforeTheFirstFrame) {
  App app;
  // The component is given no reference to this object, yet its values must land here, so it is
  // created before the scene loads. The starting 0 and 8 differ from the expected 1 and 0, so
  // those two checks cannot pass unless the component writes them.
  engine::QualitySettings quality;
  quality.vSyncCount = 0;
  quality.antiAliasing = 8;
  app.LoadScene([&](Scene& s) { s.CreateObject("quality")->AddComponent<MyQualitySettings>(); });
  app.Step(0.02f);
  using Q = engine::QualitySettings;
  EXPECT_EQ(quality.qualityLevel, 0);
  EXPECT_EQ(quality.shadowDistance, 500);
  EXPECT_EQ(quality.shadowResolution, Q::ShadowResolution::High);
  EXPECT_EQ(quality.shadowProjection, Q::ShadowProjection::CloseFit);
  EXPECT_EQ(quality.vSyncCount, 1);
  EXPECT_EQ(quality.antiAliasing, 0);
  EXPECT_EQ(quality.pixelLightCount, 1);
  EXPECT_EQ(quality.anisotropicFiltering, Q::AnisotropicFiltering::Disable);
  EXPECT_EQ(quality.targetFrameRate, 60);
  quality.antiAliasing = 4;
  app.Step(0.02f);
  EXPECT_EQ(quality.antiAliasing, 4) << "later changes are not undone";
}

}  // namespace
