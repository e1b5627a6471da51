/*
 * Steps a fountain effect through its life and checks its particles directly, without looking at
 * pixels. The fixture places the effect in a scene and runs one frame; the tests then drive it
 * with Play, Pause, Stop and Clear, and move time on by stepping the app. A last test compares two
 * separate apps to show that effects do not disturb the game's random numbers.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/scene/game_object.h"

namespace {
using engine::App;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Scene;

// A fountain of 40 that lives at most 1.1 s.
ParticleSettings Fountain() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.lifetimeMin = 0.6f;
  s.lifetimeMax = 1.1f;
  s.speedMin = 6;
  s.speedMax = 12;
  s.gravity = {0, -18, 0};
  s.direction = {0, 1, 0};
  s.coneAngle = 35;
  // One burst of 40 at time 0, so the particles are there as soon as Play returns.
  s.bursts = {{0, 40}};
  return s;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.LoadScene([&](Scene& s) {
      auto* o = s.CreateObject("burst");
      o->GetTransform().SetLocalPosition({3, 4, 0});
      ps = o->AddComponent<ParticleSystem>(Fountain());
    });
    app.Step(0.02f);
  }
  App app;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, ABurstAppearsAtPlayAndPlaysOut) {
  EXPECT_TRUE(ps->Particles().empty()) << "not played on awake";
  ps->Play();
  ASSERT_EQ(ps->Particles().size(), 40u);
  // No frame has passed since Play, so the particles are still close to the emitter at (3, 4, 0).
  for (const auto& p : ps->Particles()) EXPECT_LT(glm::distance(p.position, {3, 4, 0}), 0.11f);
  // 100 frames of 0.02 s make 2 s, past the longest lifetime of 1.1 s.
  for (int i = 0; i < 100; ++i) app.Step(0.02f);
  EXPECT_TRUE(ps->Particles().empty()) << "every particle outlived its lifetime";
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  EXPECT_EQ(ps->Particles().size(), 40u) << "played again after it ended";
}

TEST_F(ParticleTest, PauseFreezesStopLetsLiveParticlesFinishClearEmpties) {
  ps->Play();
  app.Step(0.02f);
  ps->Pause();
  const auto frozen = ps->Particles()[0].position;
  app.Step(0.1f);
  EXPECT_EQ(ps->Particles()[0].position, frozen);
  ps->Play();
  app.Step(0.02f);
  EXPECT_NE(ps->Particles()[0].position, frozen);
  // Stop ends playing but leaves live particles in place; Clear is what removes them.
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->Particles().empty());
  ps->Clear();
  EXPECT_TRUE(ps->Particles().empty());
}

TEST(ParticleRandomTest, EffectsLeaveTheGamesRandomSequenceAlone) {
  // Both runs build a fresh app and differ only in the burst, so equal draws mean the effect took
  // nothing from the app's sequence.
  auto firstDraw = [](bool burst) {
    App app;
    ParticleSystem* ps = nullptr;
    app.LoadScene(
        [&](Scene& s) { ps = s.CreateObject("fx")->AddComponent<ParticleSystem>(Fountain()); });
    app.Step(0.02f);
    if (burst) {
      ps->Play();
      ps->Emit(5);
      app.Step(0.02f);
    }
    return app.Chance().Value();
  };
  EXPECT_EQ(firstDraw(true), firstDraw(false));
}

}  // namespace
