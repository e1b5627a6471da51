/*
 * Steps two shakers frame by frame and checks their path, their end and the event they raise.
 * MyShake swings its own object and returns it to the position held before the first frame, while
 * MyCameraShake moves the camera and restores the position it had when that shake began. Both drop
 * a request made during a running shake. The camera's event is static, so its listeners have to be
 * cleared around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "src/screen/my_camera_shake.h"
#include "src/screen/my_shake.h"

namespace {
using engine::App;
using engine::Scene;
using engine::Vec3;

TEST(MyShakeTest, SwingsRightLeftRightThenReturnsHome) {
  App app;
  MyShake* shake = nullptr;
  app.LoadScene([&](Scene& s) {
    auto* o = s.CreateObject("unlock button");
    o->GetTransform().SetLocalPosition({100, 50, 0});
    shake = o->AddComponent<MyShake>();
  });
  app.Step(0.05f);  // the home position is taken before the first frame
  int ended = 0;
  shake->myShakeEnded = [&] { ++ended; };
  shake->MyShakeObject({15, 0, 0}, 0.3f, 1.5f);
  struct Peak {
    int frame;
    float x;
  };
  const Peak peaks[] = {{1, 115}, {3, 85}, {5, 115}};
  for (int frame = 1, p = 0; frame <= 5; ++frame) {
    app.Step(0.05f);
    // p moves on only at a peak, and the last peak falls in the loop's last frame, so the array is
    // not read past its end.
    if (frame == peaks[p].frame) {
      EXPECT_NEAR(shake->GetTransform().LocalPosition().x, peaks[p].x, 1e-3f) << frame;
      ++p;
    }
  }
  // A request while shaking is dropped: the running shake keeps its own amount.
  shake->MyShakeObject({0, 99, 0}, 5, 1);
  app.Step(0.05f);
  app.Step(0.05f);
  EXPECT_FALSE(shake->myIsShaking);
  EXPECT_EQ(shake->GetTransform().LocalPosition(), Vec3(100, 50, 0));
  EXPECT_EQ(ended, 1);
}

TEST(MyShakeTest, StillShakesAtExactlyItsDurationAndEndsInTheFrameAfter) {
  App app;
  MyShake* shake = nullptr;
  app.LoadScene([&](Scene& s) { shake = s.CreateObject("o")->AddComponent<MyShake>(); });
  app.Step(0.25f);
  // Quarter-second frames add up to 0.5 exactly; frames of 0.05 s would leave the test of the
  // boundary to rounding.
  shake->MyShakeObject({1, 0, 0}, 0.5f, 1);
  app.Step(0.25f);
  app.Step(0.25f);  // progress 0.5 s exactly: not past the duration yet
  EXPECT_TRUE(shake->myIsShaking);
  app.Step(0.25f);
  EXPECT_FALSE(shake->myIsShaking);
}

TEST(MyShakeTest, ReturnsToThePositionBeforeTheFirstFrame) {
  App app;
  MyShake* shake = nullptr;
  app.LoadScene([&](Scene& s) {
    auto* o = s.CreateObject("o");
    o->GetTransform().SetLocalPosition({1, 2, 3});
    shake = o->AddComponent<MyShake>();
  });
  app.Step(0.1f);
  // Moved after the home position was taken: the shake must end at (1, 2, 3), not here.
  shake->GetTransform().SetLocalPosition({7, 7, 7});
  shake->MyShakeObject({0, 1, 0}, 0.2f, 1);
  for (int i = 0; i < 5; ++i) app.Step(0.1f);
  EXPECT_EQ(shake->GetTransform().LocalPosition(), Vec3(1, 2, 3));
}

class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listeners in these tests capture local variables by reference, so one left in the static
    // event would outlive what it points to.
    MyCameraShake::MyShakeEnded.Clear();
    app.LoadScene([&](Scene& s) {
      auto* c = s.CreateObject("Main Camera");
      c->GetTransform().SetLocalPosition({0, 1, -10});
      camera = c->AddComponent<engine::Camera>();
      shaker = s.CreateObject("shaker")->AddComponent<MyCameraShake>();
    });
    app.Step(0.01f);
  }
  void TearDown() override { MyCameraShake::MyShakeEnded.Clear(); }
  Vec3 CameraAt() const { return camera->GetTransform().Position(); }
  App app;
  engine::Camera* camera = nullptr;
  MyCameraShake* shaker = nullptr;
};

TEST_F(CameraShakeTest, JigglesForAThirdOfASecondThenRestoresAndAnnounces) {
  int ended = 0;
  MyCameraShake::MyShakeEnded.Add([&] { ++ended; });
  shaker->MyShakeCamera();
  bool moved = false;
  for (int i = 0; i < 15; ++i) {
    app.Step(0.01f);
    const Vec3 p = CameraAt();
    moved |= p != Vec3(0, 1, -10);
    // The jiggle is along (1, 0, -1): x and z move together, y never.
    EXPECT_NEAR(p.x, -(p.z + 10), 1e-4f);
    EXPECT_EQ(p.y, 1);
  }
  EXPECT_TRUE(moved);
  shaker->MyShakeCamera();  // dropped: a shake is running
  // With the 15 frames above this makes 0.31 s, by which time the shake must be over.
  for (int i = 0; i < 16; ++i) app.Step(0.01f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(CameraAt(), Vec3(0, 1, -10));
  for (int i = 0; i < 30; ++i) app.Step(0.01f);
  EXPECT_EQ(ended, 1) << "the dropped request must not have queued a second shake";
}

TEST_F(CameraShakeTest, EachTickMovesByACentredTriangleOfTheGameTime) {
  // Every 0.15 s the offset climbs from -0.05 to +0.05 and back; with 0.01 s frames each frame
  // after the first runs exactly one tick.
  auto expected = [](float time) {
    const float length = 0.075f;
    // A triangle wave of the time within each 0.15 s: at 0 the offset is −0.05, at 0.0375 it is 0,
    // at 0.075 it is +0.05, and then it falls back.
    const float p = length - std::abs(std::fmod(time, 2 * length) - length);
    return 0.1f * p / length - 0.05f;
  };
  shaker->MyShakeCamera();
  app.Step(0.01f);
  float lowest = 1, highest = -1;
  for (int frame = 2; frame <= 28; ++frame) {
    const float before = CameraAt().x;
    app.Step(0.01f);
    // Each tick adds its offset to the camera's position, so the difference across a frame is
    // compared, not the position itself.
    const float moved = CameraAt().x - before;
    EXPECT_NEAR(moved, expected(app.Clock().Time()), 1e-5f) << "frame " << frame;
    lowest = std::min(lowest, moved);
    highest = std::max(highest, moved);
  }
  // The 27 frames span more than one full period. The offset changes by 0.0133 a frame, so some
  // frame comes within 0.0067 of each extreme, beyond the 0.04 asked for here.
  EXPECT_LT(lowest, -0.04f);
  EXPECT_GT(highest, 0.04f);
}

TEST_F(CameraShakeTest, EndsWithoutListenersAndRestartsFromWhereTheCameraIs) {
  shaker->MyShakeCamera();
  for (int i = 0; i < 35; ++i) app.Step(0.01f);
  EXPECT_FALSE(shaker->IsShaking());
  // The second shake must take this as its place to return to, not the position the first one
  // restored.
  camera->GetTransform().SetPosition({5, 5, -20});
  shaker->MyShakeCamera();
  EXPECT_TRUE(shaker->IsShaking());
  for (int i = 0; i < 35; ++i) app.Step(0.01f);
  EXPECT_EQ(CameraAt(), Vec3(5, 5, -20));
}

}  // namespace
