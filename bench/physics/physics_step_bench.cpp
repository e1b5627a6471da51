// One physics step of a scene like the game's: a ball in flight with its two sensors, a bar,
// the rim ring, the backboard, two side walls, the court trigger, the hoop trigger and the net
// the game hangs (96 nodes), the hoop sliding to a new place before every throw as the game's
// does, five shapeless bodies drifting (the clouds); and the heap allocations a steady step
// makes: ours through the global operator new, Bullet's through its own allocator hook (both
// counted by bench/support).

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/bullet_heap_counter.h"
#include "bench/support/heap_counter.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"
#include "src/scene/game_scene.h"
#include "src/scene/net_shape.h"

namespace {
using namespace engine;

void BuildCourt(Scene& s, PhysicsWorld& physics) {
  auto box = [&](const char* name, Vec3 p, Vec3 size, bool trigger = false,
                 GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(p);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return o;
  };
  box("left", {-6, 0, 0}, {1, 40, 4});
  box("right", {6, 0, 0}, {1, 40, 4});
  box("court", {0, -13, 0}, {20, 1, 4}, true);
  GameObject* hoop = s.CreateObject("hoop");
  hoop->GetTransform().SetLocalPosition({0, 3, 0});
  hoop->GetTransform().SetLocalEulerAngles({0, -89, 0});
  GameObject* rim = s.CreateObject("rim", hoop);
  rim->AddComponent<CompoundCollider>()->AddRing(game_scene::kRimRadius, 0.13f, 16);
  GameObject* board = box("backboard", {0, 1.3f, 2.3f}, {4.2f, 3, 0.25f}, false, hoop);
  board->SetLayer(physics.Layers().Add("Backboard"));
  box("hoop trigger", {0, -0.9f, 0}, {1.6f, 1.2f, 1.6f}, true, hoop);
  GameObject* net = s.CreateObject("net", hoop);
  net->AddComponent<Cloth>()->SetShape(game_scene::NetTube(game_scene::kRimRadius));
  GameObject* netRing = s.CreateObject("net ring", net);
  netRing->GetTransform().SetLocalPosition({0, -0.3f, 0});
  netRing->AddComponent<CompoundCollider>()->AddRing(game_scene::kRimRadius - 0.2f, 0.05f, 16);
  for (int i = 0; i < 5; ++i) {
    GameObject* cloud = s.CreateObject("cloud");
    cloud->GetTransform().SetLocalPosition({float(i) * 3 - 6, 10, 14});
    auto* drift = cloud->AddComponent<Rigidbody>();
    drift->SetUseGravity(false);
    drift->SetConstraints(kFreezeRotation | kFreezePositionY | kFreezePositionZ);
    drift->SetVelocity({i % 2 ? 1.5f : -1.5f, 0, 0});
  }

  GameObject* bar = s.CreateObject("bar");
  bar->SetLayer(physics.Layers().Add("Line"));
  bar->GetTransform().SetLocalPosition({1, -4, 0});
  bar->GetTransform().SetLocalRotation(
      glm::quatLookAtLH(glm::normalize(Vec3(1, 0.3f, 0)), Vec3(0, 0, 1)));
  bar->GetTransform().SetLocalScale({0.5f, 0.5f, 4});
  bar->AddComponent<BoxCollider>();

  GameObject* ball = s.CreateObject("ball");
  ball->GetTransform().SetLocalPosition({4, -9, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(game_scene::kBallRadius);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetConstraints(kFreezePositionZ);
  body->SetVelocity({-3, 30, 0});
  body->SetAngularVelocity({-2, 0, -2});
  GameObject* holder = s.CreateObject("colliders", ball);
  for (float y : {0.45f, -0.45f}) {
    GameObject* sensor = s.CreateObject("sensor", holder);
    sensor->GetTransform().SetLocalPosition({0, y, 0});
    auto* c = sensor->AddComponent<SphereCollider>();
    c->SetRadius(0.15f);
    c->SetTrigger(true);
  }
}

void BM_GameSceneStep(benchmark::State& state) {
  App app;
  PhysicsWorld physics(app);
  physics.SetGravity({0, game_scene::kGravity, 0});
  app.LoadScene([&](Scene& s) { BuildCourt(s, physics); });
  Rigidbody* ball = app.GetScene().FindObject("ball")->GetComponent<Rigidbody>();
  Transform& hoop = app.GetScene().FindObject("hoop")->GetTransform();
  // Every 100 steps the hoop slides 2 units aside in 0.35 s, as between the game's rounds, and
  // the ball is thrown again, so it keeps flying, bouncing and passing the swinging net.
  int steps = 0, throws = 0;
  auto step = [&] {
    const int inRound = steps++ % 100;
    const float from = throws % 2 ? 1.0f : -1.0f;
    if (inRound < 18) {
      const float t = float(inRound + 1) / 18;
      hoop.SetLocalPosition({from + (-2 * from) * t, 3, 0});
    } else if (inRound == 18) {
      ++throws;
      ball->GetTransform().SetLocalPosition({4, -9, 0});
      ball->SetVelocity({-3, 30, 0});
    }
    physics.FixedStep(FrameClock::kFixedStep);
  };
  // Settle: first-step building, buffers grown, whole rounds with their contacts seen once.
  for (int i = 0; i < 400; ++i) step();
  steps = 0;
  const long before = bench::HeapAllocations(), bulletBefore = bench::BulletAllocations();
  for (auto _ : state) step();
  state.counters["allocs_per_step"] = double(bench::HeapAllocations() - before) / double(steps);
  state.counters["bullet_allocs_per_step"] =
      double(bench::BulletAllocations() - bulletBefore) / double(steps);
  state.SetLabel("ball, bar, rim, backboard, walls, court, 3 triggers, 96-node net, 5 drifters");
}
BENCHMARK(BM_GameSceneStep);

}  // namespace

BENCHMARK_MAIN();
