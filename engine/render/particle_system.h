#pragma once
// A particle effect: soft round sprites emitted from the object's position, simulated on the CPU
// in world space and drawn in one call per system. Play, Stop (emission stops, live particles
// finish), Clear, Pause, and timed bursts for the game's one-shot effects.
//
// Particles draw from their own seeded random source, so effects never disturb the game's random
// sequence (replays stay exact).

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

struct ParticleSettings {
  float duration = 1;  // one emission cycle
  bool loop = false;
  bool playOnAwake = false;
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  float speedMin = 2, speedMax = 5;
  float sizeMin = 0.2f, sizeMax = 0.4f;
  // Size at the end of life, as a share of the start size.
  float endSizeFactor = 0.2f;
  Color colorA{1, 1, 1, 1}, colorB{1, 1, 1, 1};  // each particle picks between the two
  Vec3 gravity{0, -9.8f, 0};
  float drag = 0;            // share of velocity lost per second
  float rate = 0;            // particles per second while playing
  float spawnRadius = 0.1f;  // particles start within this sphere
  // Emission directions: a cone about this axis (world space) with this half angle, degrees.
  Vec3 direction{0, 1, 0};
  float coneAngle = 180;
  bool additive = true;
  int maxParticles = 200;
  std::vector<ParticleBurst> bursts;
};

struct Particle {
  Vec3 position, velocity;
  Color color;
  float size, age, lifetime;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;
  uint32_t seed = 1;

  void Play();
  // Stops emitting; live particles play out unless clear is true.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Freezes emission and motion until Play.
  void Pause();
  void Emit(int count);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  void Start() override;
  void LateUpdate() override;
  // Room for the most particles at once, so a burst in play does not allocate.
  void OnEnable() override { particles_.reserve(size_t(std::max(0, settings.maxParticles))); }
  void OnDisable() override { Stop(true); }

  // Advances the effect; LateUpdate calls it with the frame time.
  void Simulate(float dt);

 private:
  void Spawn();
  float Uniform(float a, float b);

  std::vector<Particle> particles_;
  std::minstd_rand rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace engine
