// One physics step of a scene like the game's: a ball in flight with its two sensors, a bar,
// the rim ring, the backboard, two side walls, the court trigger, the hoop trigger and a net
// cloth of 40 nodes; and the heap allocations a steady step makes: ours through the global
// operator new (replaced here to count), Bullet's through its own allocator hook.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "bench/support/heap_counter.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"

namespace {
std::atomic<long> bulletAllocations{0};

void* CountedBulletAlloc(std::size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* p) {
  std::free(p);
}
}  // namespace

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
  rim->AddComponent<CompoundCollider>()->AddRing(1.0f, 0.08f, 16);
  GameObject* board = box("backboard", {0, 1, -1.3f}, {3, 2, 0.25f}, false, hoop);
  board->SetLayer(physics.Layers().Add("Backboard"));
  box("hoop trigger", {0, -0.3f, 0}, {1.2f, 0.2f, 1.2f}, true, hoop);
  GameObject* net = s.CreateObject("net", hoop);
  Cloth::Tube tube;
  tube.rings = 5;
  tube.segments = 8;
  net->AddComponent<Cloth>()->SetShape(tube);

  GameObject* bar = s.CreateObject("bar");
  bar->SetLayer(physics.Layers().Add("Line"));
  bar->GetTransform().SetLocalPosition({1, -4, 0});
  bar->GetTransform().SetLocalRotation(
      glm::quatLookAtLH(glm::normalize(Vec3(1, 0.3f, 0)), Vec3(0, 0, 1)));
  bar->GetTransform().SetLocalScale({0.5f, 0.5f, 4});
  bar->AddComponent<BoxCollider>();

  GameObject* ball = s.CreateObject("ball");
  ball->GetTransform().SetLocalPosition({4, -9, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.6f);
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
  btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  App app;
  PhysicsWorld physics(app);
  physics.SetGravity({0, -49, 0});
  app.LoadScene([&](Scene& s) { BuildCourt(s, physics); });
  Rigidbody* ball = app.GetScene().FindObject("ball")->GetComponent<Rigidbody>();
  // Settle: first-step building, buffers grown, a full flight with its contacts seen once.
  for (int i = 0; i < 100; ++i) physics.FixedStep(FrameClock::kFixedStep);
  int steps = 0;
  const long before = bench::HeapAllocations(), bulletBefore = bulletAllocations.load();
  for (auto _ : state) {
    // Relaunch now and then, so the ball keeps flying, bouncing and passing the hoop.
    if (++steps % 100 == 0) {
      ball->GetTransform().SetLocalPosition({4, -9, 0});
      ball->SetVelocity({-3, 30, 0});
    }
    physics.FixedStep(FrameClock::kFixedStep);
  }
  state.counters["allocs_per_step"] = double(bench::HeapAllocations() - before) / double(steps);
  state.counters["bullet_allocs_per_step"] =
      double(bulletAllocations.load() - bulletBefore) / double(steps);
  state.SetLabel("ball, bar, rim, backboard, walls, court, 3 triggers, 40-node net");
}
BENCHMARK(BM_GameSceneStep);

}  // namespace

BENCHMARK_MAIN();
