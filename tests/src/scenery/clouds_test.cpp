// Cloud lanes and wrapping, on the real frame loop, under a camera that sees a view of a fixed
// size at the clouds' depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "src/scenery/clouds.h"
#include "src/screen/my_screen_size.h"

namespace {
using namespace engine;

// The bounds in the tests come from half of these: 5 plus the side margin of 1.5 puts the wrap
// edge at x = ±6.5, and 10 less the top margin of 2 keeps lanes within y = ±8.
constexpr float kWidth = 10, kHeight = 20;

// The physics world is built from app, so app has to stay declared before it, which also makes app
// the last to be destroyed. The raw pointers refer to components in app's scene and are for use
// while this struct lives.
struct CloudScene {
  App app;
  PhysicsWorld physics{app};
  Clouds* clouds = nullptr;
  MyRandomPositions* lanes = nullptr;

  // Cloud and lane counts are separate because the lane tests depend on the difference: 3 and 3
  // leaves no lane free, 2 and 3 leaves one, and 0 clouds leaves the whole list for the test.
  CloudScene(int count, int lanesCount) {
    ResetAllSingletons();  // the last test's scene has gone, and its screen size with it
    app.LoadScene([&](Scene& s) {
      // 90° high and half as wide, kHeight / 2 in front of the clouds: kWidth × kHeight there.
      GameObject* eye = s.CreateObject("Main Camera");
      eye->GetTransform().SetPosition({0, 0, -kHeight / 2});
      auto* camera = eye->AddComponent<Camera>();
      camera->fieldOfView = 90;
      camera->SetAspect(kWidth / kHeight);
      s.CreateObject("Screen Size")->AddComponent<MyScreenSize>();
      GameObject* root = s.CreateObject("Clouds");
      lanes = root->AddComponent<MyRandomPositions>();
      lanes->NumPositions = lanesCount;
      clouds = root->AddComponent<Clouds>();
      clouds->mySpeed = 3;
      clouds->myMargin = 1.5f;
      clouds->myTopMargin = 2;
      clouds->myRandomPositions = lanes;
      for (int i = 0; i < count; ++i) {
        GameObject* o = s.CreateObject("cloud", root);
        clouds->myClouds.push_back(o->AddComponent<Cloud>());
        o->AddComponent<MyRandomPosition>();
        o->AddComponent<Rigidbody>()->SetUseGravity(false);
      }
    });
    app.Step(FrameClock::kFixedStep);  // the clouds scatter before their first frame
  }
  // Relies on the lane holder sitting on the same object as the Cloud; i must be below the cloud
  // count.
  MyRandomPosition* Holder(int i) {
    return clouds->myClouds[size_t(i)]->Object()->GetComponent<MyRandomPosition>();
  }
};

// The clouds hold all the lanes, so the free list is empty when a holder asks again and its own
// lane is the one it can get.
TEST(CloudLanes, WithAsManyLanesAsCloudsARestartGetsItsOwnLaneBack) {
  CloudScene s(3, 3);
  for (int round = 0; round < 20; ++round) {
    MyRandomPosition* h = s.Holder(round % 3);
    const int own = h->Position;
    s.lanes->MySetRandomPosition(h, -1, 1);
    EXPECT_EQ(h->Position, own);
  }
}

// If a cloud holds lane 1 and the free list is {2}, the restart gives it 2 and leaves {1}. The
// lane given up joins the list but is not handed back in the same call.
TEST(CloudLanes, WithOneSpareLaneARestartTakesTheHeadOfTheFreeList) {
  CloudScene s(2, 3);
  for (int round = 0; round < 20; ++round) {
    MyRandomPosition* h = s.Holder(round % 2);
    const int own = h->Position;
    ASSERT_EQ(s.lanes->PossiblePositions.size(), 1u);
    const int head = s.lanes->PossiblePositions.front();
    s.lanes->MySetRandomPosition(h, -1, 1);
    EXPECT_EQ(h->Position, head);
    EXPECT_NE(h->Position, own);
    EXPECT_EQ(s.lanes->PossiblePositions, std::vector<int>{own});
  }
}

TEST(CloudLanes, LanesSpreadEvenlyAndNeverShare) {
  CloudScene s(0, 5);
  std::vector<MyRandomPosition*> holders;
  std::set<float> ys;
  for (int i = 0; i < 5; ++i) {
    holders.push_back(s.app.GetScene().CreateObject("h")->AddComponent<MyRandomPosition>());
    const float y = s.lanes->MySetRandomPosition(holders.back(), -4, 4);
    // Five lanes from -4 to 4 use both ends and lie 8 / (5 - 1) = 2 apart, so lane 3 is at -4 + 2
    // * 3 = 2.
    EXPECT_FLOAT_EQ(y, -4 + 2 * float(holders.back()->Position));
    ys.insert(y);
  }
  EXPECT_EQ(ys, (std::set<float>{-4, -2, 0, 2, 4}));
  EXPECT_TRUE(s.lanes->PossiblePositions.empty());
  EXPECT_EQ(s.lanes->UsedPositions.size(), 5u);
}

TEST(CloudLanes, FreeLanesAreLoggedInListOrder) {
  CloudScene s(0, 3);
  // With no clouds all three lanes are still free; clearing the log keeps messages from the
  // scene's setup out of the counts.
  Log::Clear();
  s.lanes->MyLogPostions("SKY");
  EXPECT_EQ(Log::Count(LogLevel::Info, "SKY POSSIBLE POSITION 0(0)"), 1);
  EXPECT_EQ(Log::Count(LogLevel::Info, "SKY POSSIBLE POSITION 2(2)"), 1);
}

TEST(CloudSpeed, HalfGoesLeftAndTheRangeIsAQuarterToFull) {
  // The first argument picks the side, with exactly 0.5 still going left; the second scales the
  // full speed, so 0.25 of 4 is 1.
  EXPECT_FLOAT_EQ(Clouds::CloudSpeed(0.5f, 1, 4), -4);
  EXPECT_FLOAT_EQ(Clouds::CloudSpeed(0.5001f, 0.25f, 4), 1);
  CloudScene s(0, 2);
  for (int i = 0; i < 200; ++i) {
    const float v = std::abs(s.clouds->MyRandomCloudSpeed());
    EXPECT_GE(v, 0.75f);
    EXPECT_LE(v, 3);
  }
}

TEST(CloudsDrift, CloudsScatterInLanesAndMoveByTheirBodies) {
  CloudScene s(4, 6);
  const float half = kHeight / 2 - 2;
  std::set<int> lanes;
  std::vector<float> x0;
  for (Cloud* c : s.clouds->myClouds) {
    const Vec3 p = c->GetTransform().LocalPosition();
    // The constructor has already run a step, so a cloud scattered at the view's side may be one
    // step further out at the top speed of 3.
    EXPECT_LE(std::abs(p.x), kWidth / 2 + 3 * FrameClock::kFixedStep);
    EXPECT_LE(std::abs(p.y), half + 1e-4f);
    EXPECT_GE(std::abs(c->Speed), 0.75f);
    lanes.insert(c->Object()->GetComponent<MyRandomPosition>()->Position);
    x0.push_back(p.x);
  }
  EXPECT_EQ(lanes.size(), 4u);
  for (int i = 0; i < 10; ++i) s.app.Step(FrameClock::kFixedStep);
  for (size_t i = 0; i < x0.size(); ++i) {
    Cloud* c = s.clouds->myClouds[i];
    const float x = c->GetTransform().LocalPosition().x;
    if (std::abs(x) < kWidth / 2) {  // not wrapped meanwhile
      EXPECT_NEAR(x - x0[i], c->Speed * 10 * FrameClock::kFixedStep, 1e-3f);
    }
  }
}

TEST(CloudsDrift, CloudRestartsOnlyStrictlyPastTheEdgeItHeadsFor) {
  CloudScene s(1, 3);
  Cloud* c = s.clouds->myClouds[0];
  const float edge = kWidth / 2 + 1.5f;
  // Speed 2 heads right, towards +6.5. At exactly 6.5 the cloud stays put, and at -7.5 it is
  // beyond the opposite edge but already on its way in.
  c->Speed = 2;
  c->GetTransform().SetLocalPosition({edge, 0, 0});
  s.clouds->MyChangeCloud(c, edge);
  EXPECT_EQ(c->GetTransform().LocalPosition().x, edge) << "on the edge is not past it";
  c->GetTransform().SetLocalPosition({-edge - 1, 0, 0});
  s.clouds->MyChangeCloud(c, edge);
  EXPECT_EQ(c->GetTransform().LocalPosition().x, -edge - 1) << "outside but heading in";
  for (int i = 0; i < 30; ++i) {
    // A restart may draw a leftward speed, with which a cloud at 6.501 would count as heading in,
    // so speed and position are set afresh every round.
    c->Speed = 2;
    c->GetTransform().SetLocalPosition({edge + 0.001f, 0, 0});
    s.clouds->MyChangeCloud(c, edge);
    // Back just beyond the edge it comes in from, moving inwards.
    EXPECT_EQ(c->GetTransform().LocalPosition().x, c->Speed < 0 ? edge : -edge);
    EXPECT_EQ(c->Object()->GetComponent<Rigidbody>()->Velocity(), Vec3(c->Speed, 0, 0));
  }
}

TEST(CloudsDrift, CloudsWrapAroundInTheFrameLoop) {
  CloudScene s(3, 4);
  const float edge = kWidth / 2 + 1.5f;
  for (int i = 0; i < 1500; ++i) {
    s.app.Step(FrameClock::kFixedStep);
    // A cloud is sent back once it is past 6.5, so it may overshoot by one step at top speed; the
    // last term allows for rounding.
    for (Cloud* c : s.clouds->myClouds)
      ASSERT_LE(std::abs(c->GetTransform().LocalPosition().x),
                edge + 3 * FrameClock::kFixedStep + 1e-3f);
  }
}

// The final check compares each body's velocity with its cloud's Speed, so the pause has to stop
// the bodies without the two falling out of step afterwards.
TEST(CloudsDrift, UnpausingRestoresEachCloudsOwnSpeed) {
  CloudScene s(3, 4);
  s.clouds->MyPause(true);
  for (Cloud* c : s.clouds->myClouds)
    EXPECT_EQ(c->Object()->GetComponent<Rigidbody>()->Velocity(), Vec3(0));
  const Vec3 held = s.clouds->myClouds[0]->GetTransform().LocalPosition();
  s.app.Step(FrameClock::kFixedStep);
  EXPECT_EQ(s.clouds->myClouds[0]->GetTransform().LocalPosition(), held);
  s.clouds->MyPause(false);
  for (Cloud* c : s.clouds->myClouds)
    EXPECT_EQ(c->Object()->GetComponent<Rigidbody>()->Velocity(), Vec3(c->Speed, 0, 0));
}

}  // namespace
