// The authored scene's colliders on the real frame loop: a ball through the hoop, off a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"
#include "engine/render/device_profile.h"
#include "src/scene/game_scene.h"
#include "src/scene/net_cloth_mesh.h"
#include "src/scenery/clouds.h"
#include "src/screen/my_screen_size.h"
#include "tests/support/game_harness.h"

namespace {
using engine::Vec3;

// Records which objects' colliders entered the trigger it sits beside.
struct EntryLog : engine::Component {
  std::vector<std::string>* names = nullptr;
  void OnTriggerEnter(engine::Collider& other) override {
    names->push_back(other.Object()->Name());
  }
};

// Records the objects its ball's collider starts touching.
struct ContactLog : engine::Component {
  std::vector<std::string>* names = nullptr;
  void OnContactBegin(const engine::Contact& c) override {
    names->push_back(c.OtherObject()->Name());
  }
};

struct PhysicsScene {
  test_support::GameHarness game{{.device = "iphone-x", .scene = {false, false}}};
  engine::App& app = game.app();
  engine::PhysicsWorld& physics = game.host().Physics();
  game_scene::GameScene& g = game.scene;
  engine::Rigidbody* ball = nullptr;
  std::vector<std::string> basketEntries, courtEntries;

  PhysicsScene() {
    g.basketTrigger->AddComponent<EntryLog>()->names = &basketEntries;
    g.courtTrigger->AddComponent<EntryLog>()->names = &courtEntries;
    ball = g.balls[0]->GetComponent<engine::Rigidbody>();
    app.Step(engine::FrameClock::kFixedStep);
  }
  void Release(Vec3 at, Vec3 velocity) {
    g.balls[0]->GetTransform().SetPosition(at);
    ball->SetUseGravity(true);
    ball->SetVelocity(velocity);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += engine::FrameClock::kFixedStep)
      app.Step(engine::FrameClock::kFixedStep);
  }
};

TEST(GameScenePhysics, LayersAndGravityAreTheGames) {
  PhysicsScene s;
  const engine::PhysicsLayers& layers = s.physics.Layers();
  EXPECT_GE(layers.NameToLayer("Line"), 0);
  EXPECT_EQ(s.g.backboard->Layer(), layers.NameToLayer("Backboard"));
  EXPECT_NE(s.g.backboard->Layer(), engine::PhysicsLayers::kDefault);
  EXPECT_EQ(s.physics.Gravity(), Vec3(0, -49, 0));
  // The hoop's trigger finds the ball two levels above a sensor.
  for (engine::GameObject* sensor : {s.g.topSensors[0], s.g.bottomSensors[0]})
    EXPECT_EQ(sensor->Parent()->Parent(), s.g.balls[0]);
}

// A ball dropped down the middle of the hoop: its bottom sensor, then its top sensor enter the
// basket trigger once each; it falls on out of the view and its own collider lands in the court
// trigger once, as do its sensors, and nothing else.
TEST(GameScenePhysics, ABallThroughTheHoopPassesTheBasketThenLandsOnce) {
  PhysicsScene s;
  const Vec3 rim = s.g.rim->GetTransform().Position();
  s.Release(rim + Vec3(0, 6, 0), {0, 0, 0});
  s.Run(3);
  // The ball's own collider passes too; the hoop's trigger ignores it.
  std::vector<std::string> sensors;
  for (const std::string& n : s.basketEntries)
    if (n != "Basketball") sensors.push_back(n);
  EXPECT_EQ(sensors, (std::vector<std::string>{"Bottom Sensor", "Top Sensor"}));
  EXPECT_EQ(std::count(s.basketEntries.begin(), s.basketEntries.end(), "Basketball"), 1);
  std::vector<std::string> court = s.courtEntries;
  std::sort(court.begin(), court.end());
  EXPECT_EQ(court, (std::vector<std::string>{"Basketball", "Bottom Sensor", "Top Sensor"}));
  const float triggerTop = s.g.courtTrigger->GetTransform().Position().y + 4;
  EXPECT_LT(s.g.balls[0]->GetTransform().Position().y, triggerTop);
}

// The net swings when a ball drops through it, stays pinned under the rim, hangs no longer than
// it is long, and its drawn mesh is the cloth's shape.
TEST(GameScenePhysics, TheNetSwingsUnderABallAndStaysOnTheRim) {
  PhysicsScene s;
  const auto& cloth = *s.g.net->GetComponent<engine::Cloth>();
  const engine::Cloth::Tube tube = cloth.Shape();
  const std::vector<Vec3> rest = cloth.Vertices();
  const Vec3 rim = s.g.rim->GetTransform().Position();
  s.Release(rim + Vec3(0, 6, 0), {0, 0, 0});
  float swing = 0;
  for (int i = 0; i < 150; ++i) {
    s.Run(engine::FrameClock::kFixedStep);
    const std::vector<Vec3>& now = cloth.Vertices();
    for (size_t n = 0; n < now.size(); ++n) {
      swing = std::max(swing, glm::distance(now[n], rest[n]));
      if (cloth.IsPinned(n)) {
        EXPECT_LT(glm::distance(now[n], rest[n]), 1e-3f) << n;
      }
      EXPECT_LT(rim.y - now[n].y, tube.length * 1.25f + 0.1f) << n;
    }
  }
  EXPECT_GT(swing, 0.1f);
  const auto& mesh = *s.g.net->GetComponent<NetClothMesh>()->GetMesh();
  const Vec3 last = cloth.Vertices().back();
  const int cols = tube.segments + 1;
  const Vec3 drawnLast =
      s.g.net->GetTransform().TransformPoint(mesh.vertices[size_t(tube.rings * cols - 2)].position);
  EXPECT_LT(glm::distance(drawnLast, last), 1e-4f);
}

// Thrown at full launch speed towards a wall, the ball bounces back inside the playfield, stays
// in the plane z = 0 and keeps its spin about all three axes.
TEST(GameScenePhysics, AFastBallBouncesOffTheSideWallsAndStaysInItsPlane) {
  for (float side : {-1.0f, 1.0f}) {
    PhysicsScene s;
    s.Release({0, 12, 0}, {60 * side, 2, 0});  // above the backboard
    s.ball->SetAngularVelocity({-2, -2, -2});
    s.Run(0.3f);
    const Vec3 p = s.g.balls[0]->GetTransform().Position();
    EXPECT_LT(std::abs(p.x), game_scene::kPlayfieldWidth / 2) << side;
    EXPECT_LT(s.ball->Velocity().x * side, 0) << side;
    EXPECT_EQ(p.z, 0) << side;
    const Vec3 w = s.ball->AngularVelocity();
    EXPECT_TRUE(w.x != 0 && w.y != 0 && w.z != 0) << side;
  }
}

// The clouds drift at their own speeds and wrap at the view's sides: over a minute every cloud
// stays within the band the view's width and the margin allow, and in the lanes inside its height.
TEST(GameSceneClouds, DriftAndWrapInsideTheViewsBand) {
  PhysicsScene s;
  const Clouds& clouds = *s.g.cloudManager;
  const float w = MyScreenSize::Instance()->MyScreenWidth(s.g.cloudGroup);
  const float h = MyScreenSize::Instance()->MyScreenHeight(s.g.cloudGroup);
  ASSERT_GT(w, game_scene::kPlayfieldWidth);
  const float step = engine::FrameClock::kFixedStep;
  const float band = w / 2 + clouds.myMargin + float(clouds.mySpeed) * step;
  const float lanes = h / 2 - clouds.myTopMargin;
  int wraps = 0;
  std::vector<float> lastX;
  for (engine::GameObject* c : s.g.clouds) lastX.push_back(c->GetTransform().LocalPosition().x);
  for (int i = 0; i < 3000; ++i) {
    s.app.Step(step);
    for (size_t k = 0; k < s.g.clouds.size(); ++k) {
      const Vec3 p = s.g.clouds[k]->GetTransform().LocalPosition();
      ASSERT_LE(std::abs(p.x), band) << k;
      ASSERT_LE(std::abs(p.y), lanes + 1e-3f) << k;
      const float moved = std::abs(p.x - lastX[k]);
      if (moved > 1) {
        ++wraps;
      } else {
        EXPECT_GT(moved, 0) << k;
      }
      lastX[k] = p.x;
    }
  }
  EXPECT_GT(wraps, 0);
}

// Contacts name the objects the game tells apart: a drop down the middle touches nothing on its
// way through; half a unit off the middle it clips the rim and brushes the net's own object (the
// one carrying the cloth), and still goes in.
TEST(GameScenePhysics, ContactsNameTheRimAndTheNetsOwnObject) {
  struct Case {
    float dx;
    bool touches;
  };
  for (Case c : {Case{0, false}, Case{0.8f, true}, Case{-0.8f, true}}) {
    PhysicsScene s;
    std::vector<std::string> contacts;
    s.g.balls[0]->AddComponent<ContactLog>()->names = &contacts;
    const Vec3 rim = s.g.rim->GetTransform().Position();
    s.Release(rim + Vec3(c.dx, 6, 0), {0, 0, 0});
    s.Run(1);
    auto touched = [&](const std::string& name) {
      return std::find(contacts.begin(), contacts.end(), name) != contacts.end();
    };
    EXPECT_EQ(touched("Rim"), c.touches) << c.dx;
    EXPECT_EQ(touched(s.g.net->Name()), c.touches) << c.dx;
    EXPECT_FALSE(touched("Backboard")) << c.dx;
    EXPECT_NE(std::find(s.basketEntries.begin(), s.basketEntries.end(), "Top Sensor"),
              s.basketEntries.end())
        << c.dx;
  }
}

}  // namespace
