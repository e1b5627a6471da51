// Contact and trigger begin events: once per touch or entry, to both sides, never from a disabled
// collider, and safe to act on (create, destroy, disable, move) from inside the callback.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

TEST(PhysicsEvents, BallRestingOrRollingOnABarReportsOneContact) {
  for (float tilt : {0.0f, 12.0f}) {
    PhysicsScene s;
    BoxCollider* bar = s.Bar({0, 0, 0}, tilt, 0.5f, 40, Bouncy(0, 0.6f));
    Rigidbody* ball = s.Ball({0, 2, 0}, 0.5f, Bouncy(0, 0.6f));
    auto* ballSpy = ball->Object()->AddComponent<Spy>();
    auto* barSpy = bar->Object()->AddComponent<Spy>();
    s.Run(150);
    ASSERT_EQ(ballSpy->contacts.size(), 1u) << "tilt " << tilt;
    ASSERT_EQ(barSpy->contacts.size(), 1u) << "tilt " << tilt;
    const Contact& c = ballSpy->contacts[0];
    EXPECT_EQ(c.otherCollider, bar);
    EXPECT_EQ(c.OtherObject(), bar->Object());
    EXPECT_GT(c.normal.y, 0.9f) << "from the bar towards the ball";
    EXPECT_LT(c.relativeVelocity.y, 0) << "the ball was coming down";
    EXPECT_EQ(barSpy->contacts[0].otherCollider, ball->Object()->GetComponent<SphereCollider>());
    EXPECT_FLOAT_EQ(barSpy->contacts[0].normal.y, -c.normal.y);
    if (tilt > 0) {
      EXPECT_GT(std::abs(PhysicsScene::PositionOf(ball).x), 3) << "it rolled";
    }
  }
}

// More balls touching at once than Bullet's pools of contacts hold: the rest come from the heap,
// and each rests and reports its touch as the first ones do.
TEST(PhysicsEvents, MoreTouchesAtOnceThanThePoolsHoldEachHoldAndReport) {
  PhysicsScene s;
  s.Box({0, -1, 0}, {400, 2, 10}, Bouncy(0, 0.6f));
  std::vector<Rigidbody*> balls;
  std::vector<Spy*> spies;
  for (int i = 0; i < 320; ++i) {
    balls.push_back(s.Ball({-190 + float(i) * 1.2f, 1, 0}, 0.5f, Bouncy(0, 0.6f)));
    spies.push_back(balls.back()->Object()->AddComponent<Spy>());
  }
  s.Run(60);
  int sunk = 0, unreported = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    sunk += std::abs(PhysicsScene::PositionOf(balls[i]).y - 0.5f) > 0.05f;
    unreported += spies[i]->contacts.size() != 1;
  }
  EXPECT_EQ(sunk, 0) << "balls not resting on the floor";
  EXPECT_EQ(unreported, 0) << "balls without exactly one touch reported";
}

TEST(PhysicsEvents, BouncingBallReportsEachTouch) {
  PhysicsScene s;
  s.Box({0, -1, 0}, {10, 2, 10}, Bouncy(0.8f));
  Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f);
  auto* spy = ball->Object()->AddComponent<Spy>();
  int ups = 0;
  bool rising = false;
  for (int i = 0; i < 60; ++i) {
    s.Run(1);
    const bool up = ball->Velocity().y > 0.5f;
    if (up && !rising) ++ups;
    rising = up;
  }
  ASSERT_GE(ups, 2);
  EXPECT_EQ(int(spy->contacts.size()), ups);
}

TEST(PhysicsEvents, TriggerReportsEachEntryOnceWithTheEnteringCollider) {
  PhysicsScene s;
  BoxCollider* gate = s.Box({0, 0, 0}, {4, 1, 4});
  gate->SetTrigger(true);
  auto* gateSpy = gate->Object()->AddComponent<Spy>();
  Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f);
  auto* ballSpy = ball->Object()->AddComponent<Spy>();
  auto* ballCollider = ball->Object()->GetComponent<SphereCollider>();
  s.Run(30);  // falls through
  EXPECT_LT(PhysicsScene::PositionOf(ball).y, -3) << "a trigger pushes nothing";
  ball->SetVelocity({0, 30, 0});  // back up through it
  s.Run(25);
  ASSERT_EQ(gateSpy->entered.size(), 2u);
  EXPECT_EQ(gateSpy->entered[0], ballCollider);
  EXPECT_EQ(gateSpy->entered[1], ballCollider);
  ASSERT_EQ(ballSpy->entered.size(), 2u);
  EXPECT_EQ(ballSpy->entered[0], gate);
  EXPECT_TRUE(gateSpy->contacts.empty() && ballSpy->contacts.empty());
}

// The hoop slides to a new place each round and then stands still there.
TEST(PhysicsEvents, TriggerSlidWithItsParentReportsEntriesWhereItNowStands) {
  PhysicsScene s;
  GameObject* hoop = s.scene().CreateObject("hoop");
  BoxCollider* gate = s.Box({0, 0, 0}, {2, 0.2f, 2}, {}, Quat(1, 0, 0, 0), hoop);
  gate->SetTrigger(true);
  auto* gateSpy = gate->Object()->AddComponent<Spy>();
  s.Run(5);
  s.app.Tweens().Play(
      hoop, 0.5f,
      [hoop](float e) {
        hoop->GetTransform().SetLocalPosition({5 * e, 0, 0});
      },
      {}, Ease::Linear);
  s.Run(80);                                  // slides 5 units, then stands still for over a second
  s.Ball({0, 3, 0}, 0.3f);                    // through where it stood
  Rigidbody* ball = s.Ball({5, 3, 0}, 0.3f);  // through where it stands
  s.Run(30);
  ASSERT_EQ(gateSpy->entered.size(), 1u);
  EXPECT_EQ(gateSpy->entered[0], ball->Object()->GetComponent<SphereCollider>());
}

// The ball's basket sensors sit two levels below it and report their own entries.
TEST(PhysicsEvents, SensorTwoLevelsBelowABodyReportsItsOwnEntry) {
  PhysicsScene s;
  BoxCollider* hoop = s.Box({0, 0, 0}, {3, 0.2f, 3});
  hoop->SetTrigger(true);
  auto* hoopSpy = hoop->Object()->AddComponent<Spy>();
  Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f);
  GameObject* holder = s.scene().CreateObject("colliders", ball->Object());
  GameObject* bottom = s.scene().CreateObject("bottom", holder);
  bottom->GetTransform().SetLocalPosition({0, -0.4f, 0});
  auto* sensor = bottom->AddComponent<SphereCollider>();
  sensor->SetRadius(0.15f);
  sensor->SetTrigger(true);
  auto* sensorSpy = bottom->AddComponent<Spy>();
  auto* ballSpy = ball->Object()->AddComponent<Spy>();
  s.Run(30);
  EXPECT_EQ(sensor->AttachedRigidbody(), ball);
  int sensorEntries = 0, mainEntries = 0;
  for (Collider* c : hoopSpy->entered) {
    sensorEntries += c == sensor;
    mainEntries += c == ball->Object()->GetComponent<SphereCollider>();
  }
  EXPECT_EQ(sensorEntries, 1);
  EXPECT_EQ(mainEntries, 1);
  ASSERT_EQ(sensorSpy->entered.size(), 1u) << "the sensor never meets its own ball";
  EXPECT_EQ(sensorSpy->entered[0], hoop);
  EXPECT_EQ(ballSpy->entered.size(), 2u) << "the body hears its own entry and its sensor's";
}

TEST(PhysicsEvents, DisabledColliderStopsAtOnceAndReportsNothing) {
  PhysicsScene s;
  BoxCollider* bar = s.Bar({0, 0, 0}, 0, 0.5f, 10);
  BoxCollider* below = s.Bar({0, -6, 0}, 0, 0.5f, 10);
  Rigidbody* ball = s.Ball({0, 0.74f, 0}, 0.5f);
  auto* spy = ball->Object()->AddComponent<Spy>();
  s.Run(20);
  ASSERT_EQ(spy->contacts.size(), 1u);
  bar->SetEnabled(false);
  s.Run(10);
  EXPECT_LT(PhysicsScene::PositionOf(ball).y, 0) << "fell through the disabled bar";
  s.Run(40);
  ASSERT_EQ(spy->contacts.size(), 2u) << "only the bar below reports";
  EXPECT_EQ(spy->contacts[1].otherCollider, below);
}

// Acts on the world from inside the callbacks: every change must be safe and take effect.
struct Meddler : Component {
  PhysicsScene* s = nullptr;
  Collider* toDisable = nullptr;
  GameObject* toMove = nullptr;
  int calls = 0;
  void OnTriggerEnter(Collider& other) override {
    ++calls;
    GetScene().Destroy(other.AttachedRigidbody()->Object());
    toDisable->SetEnabled(false);
    toMove->GetTransform().SetLocalPosition({20, -2, 0});
    s->Box({10, -2, 0}, {4, 1, 4});  // a new floor
  }
};

TEST(PhysicsEvents, CallbacksMayCreateDestroyDisableAndMove) {
  PhysicsScene s;
  BoxCollider* gate = s.Box({0, 0, 0}, {2, 1, 2});
  gate->SetTrigger(true);
  BoxCollider* doomed = s.Box({10, 0.5f, 0}, {4, 0.5f, 4});
  BoxCollider* moved = s.Box({30, 0, 0}, {4, 1, 4});
  auto* m = gate->Object()->AddComponent<Meddler>();
  m->s = &s;
  m->toDisable = doomed;
  m->toMove = moved->Object();
  Rigidbody* first = s.Ball({0, 2, 0}, 0.5f);
  Handle<Rigidbody> firstHandle(first);
  auto* spyOnDoomed = doomed->Object()->AddComponent<Spy>();
  s.Run(20);
  EXPECT_EQ(m->calls, 1);
  EXPECT_FALSE(firstHandle) << "destroyed from the callback";
  Rigidbody* onNewFloor = s.Ball({10, 2, 0}, 0.5f);
  Rigidbody* onMoved = s.Ball({20, 2, 0}, 0.5f);
  s.Run(60);
  EXPECT_TRUE(spyOnDoomed->contacts.empty());
  EXPECT_NEAR(PhysicsScene::PositionOf(onNewFloor).y, -1.0f, 0.05f)
      << "on the floor made in the callback";
  EXPECT_NEAR(PhysicsScene::PositionOf(onMoved).y, -1.0f, 0.05f)
      << "on the floor moved in the callback";
}

TEST(PhysicsLayers, NamesNumbersAndTheMatrix) {
  PhysicsScene s({0, -49, 0});
  PhysicsLayers& layers = s.physics.Layers();
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.LayerToName(layers.NameToLayer("UI")), "UI");
  const int line = layers.Add("Line");
  EXPECT_EQ(layers.Add("Line"), line);
  const int board = layers.Add("Backboard");
  EXPECT_NE(board, line);
  EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
  EXPECT_EQ(layers.LayerToName(40), "");

  BoxCollider* a = s.Bar({0, 0, 0}, 0, 0.5f, 4);
  a->Object()->SetLayer(line);
  BoxCollider* b = s.Bar({6, 0, 0}, 0, 0.5f, 4);
  b->Object()->SetLayer(board);
  Rigidbody* onA = s.Ball({0, 1, 0}, 0.5f);
  Rigidbody* onB = s.Ball({6, 1, 0}, 0.5f);
  layers.SetCollision(PhysicsLayers::kDefault, board, false);
  s.Run(30);
  EXPECT_GT(PhysicsScene::PositionOf(onA).y, 0.5f);
  EXPECT_LT(PhysicsScene::PositionOf(onB).y, -1) << "Default and Backboard do not collide";
}

TEST(PhysicsQueries, RayCastHitsTheNearestColliderOnTheMaskedLayers) {
  PhysicsScene s({0, 0, 0});
  const int line = s.physics.Layers().Add("Line");
  BoxCollider* near = s.Box({0, 2, 0}, {2, 0.5f, 2});
  near->Object()->SetLayer(line);
  BoxCollider* far = s.Box({0, 6, 0}, {2, 0.5f, 2});
  BoxCollider* trigger = s.Box({0, 1, 0}, {2, 0.2f, 2});
  trigger->SetTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, 20, &hit));  // before any step
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
  ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, 20, &hit, 1u << PhysicsLayers::kDefault));
  EXPECT_EQ(hit.collider, far);
  ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, 20, &hit, PhysicsLayers::kAll, true));
  EXPECT_EQ(hit.collider, trigger);
  EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, 1.5f, &hit));
  EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, -1, 0}, 20, &hit));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Loads another object set from inside the physics callback: the objects the step is delivering
// to stay alive until the frame ends.
struct LoadsOnEntry : Component {
  void OnTriggerEnter(Collider&) override {
    App::Current().LoadScene([](Scene& s) { s.CreateObject("after"); });
  }
};

TEST(PhysicsEvents, ASceneLoadFromATriggerCallbackWaitsForTheFrameEnd) {
  PhysicsScene s;
  BoxCollider* gate = s.Box({0, 0, 0}, {4, 1, 4});
  gate->SetTrigger(true);
  gate->Object()->AddComponent<LoadsOnEntry>();
  gate->Object()->AddComponent<Spy>();  // delivered after the loader, on the same object
  Rigidbody* ball = s.Ball({0, 3, 0}, 0.5f);
  ball->Object()->AddComponent<LoadsOnEntry>();
  for (int i = 0; i < 30 && !s.scene().FindObject("after"); ++i) s.Run(1);
  ASSERT_NE(s.scene().FindObject("after"), nullptr);
  EXPECT_EQ(s.scene().ObjectCount(), 1u);
  s.Run(3);  // the world steps on without the old colliders
}

// A line is drawn anew every game: a collider that leaves the world hands its Bullet object to
// the next one of the same shape. The new bar, at the old place or another, must meet what a
// bar made afresh meets, and nothing may be left where an old one stood.
TEST(Contacts, ABarMadeWhereAnotherWasDestroyedMeetsBallsAndRaysAsAFreshOne) {
  PhysicsScene s;
  const float places[] = {0, 0, 20, 0, 20};
  float lastPlace = 0;
  for (size_t round = 0; round < std::size(places); ++round) {
    SCOPED_TRACE(round);
    const float x = places[round];
    BoxCollider* bar = s.Bar({x, 0, 0}, 0, 0.5f, 10);
    auto* barSpy = bar->Object()->AddComponent<Spy>();
    Rigidbody* ball = s.Ball({x, 3, 0}, 0.5f);
    s.Run(60);
    ASSERT_FALSE(barSpy->contacts.empty()) << "the ball met the bar";
    EXPECT_EQ(barSpy->contacts[0].otherCollider, ball->Object()->GetComponent<SphereCollider>());
    EXPECT_GT(PhysicsScene::PositionOf(ball).y, 0) << "held up by the bar";
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({x + 3, 5, 0}, {0, -1, 0}, 10, &hit)) << "beside the ball";
    EXPECT_EQ(hit.collider, bar);
    if (lastPlace != x) {
      EXPECT_FALSE(s.physics.Raycast({lastPlace + 3, 5, 0}, {0, -1, 0}, 10, &hit))
          << "nothing left where the last bar stood";
    }
    lastPlace = x;
    s.scene().Destroy(bar->Object());
    s.scene().Destroy(ball->Object());
    s.Run(1);
    EXPECT_FALSE(s.physics.Raycast({x, 5, 0}, {0, -1, 0}, 10, &hit));
    // A ball dropped where the bar was falls through.
    Rigidbody* faller = s.Ball({x, 3, 0}, 0.5f);
    s.Run(40);
    EXPECT_LT(PhysicsScene::PositionOf(faller).y, -2);
    s.scene().Destroy(faller->Object());
    s.Run(1);
  }
}

// Swapped in the same frame under a ball at rest, the new bar holds it up at once: it must be found
// touching the ball although neither has moved.
TEST(Contacts, ABarSwappedUnderABallAtRestHoldsItUp) {
  PhysicsScene s({0, -9.8f, 0});
  BoxCollider* bar = s.Bar({0, 0, 0}, 0, 0.5f, 10);
  Rigidbody* ball = s.Ball({0, 0.75f, 0}, 0.5f);
  s.Run(100);
  const float rest = PhysicsScene::PositionOf(ball).y;
  ASSERT_NEAR(rest, 0.75f, 0.05f);
  for (int swap = 0; swap < 3; ++swap) {
    s.scene().Destroy(bar->Object());
    bar = s.Bar({0, 0, 0}, 0, 0.5f, 10);
    float lowest = rest;
    for (int i = 0; i < 30; ++i) {
      s.Run(1);
      lowest = std::min(lowest, PhysicsScene::PositionOf(ball).y);
    }
    EXPECT_GT(lowest, rest - 0.01f) << "swap " << swap;
  }
}

}  // namespace
}  // namespace physics_test
