/*
 * Simulates a particle effect in world space, one step per frame from LateUpdate. Each step moves
 * and ages the live particles, removes the dead, and only then emits, so newcomers find the freed
 * room and are not aged in the step that made them. Play, Stop and Pause set the flags that
 * Simulate obeys.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/flow/frame_clock.h"
#include "engine/scene/game_object.h"

namespace engine {

void ParticleSystem::Start() {
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!seeded_) {
    rng_.seed(seed ? seed : 1);
    seeded_ = true;
  }
  // Resuming keeps the clock, the emission debt and the next burst.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (!playing_) {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Bursts at time 0 appear this frame, where the effect was started.
    Simulate(0);
  }
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
  // Pausing an idle system is ignored, or the next Play would only unpause it.
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    rng_.seed(seed ? seed : 1);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Uniform(float a, float b) {
  return a + (b - a) * float(rng_() - rng_.min()) / float(rng_.max() - rng_.min());
}

void ParticleSystem::Spawn() {
  if (int(particles_.size()) >= settings.maxParticles) return;
  Particle p;
  const Vec3 origin = GetTransform().Position();
  // Direction inside the cone about the axis.
  const Vec3 axis =
      glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
  const float cosMax = std::cos(std::clamp(settings.coneAngle, 0.0f, 180.0f) * kDegToRad);
  // A uniform cosine spreads directions evenly over the cone's solid angle; 180 degrees gives the
  // whole sphere.
  const float z = Uniform(cosMax, 1), phi = Uniform(0, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  // The helper must not be near parallel to the axis, or the cross product vanishes.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
  const Vec3 dir = axis * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
  p.position = origin + dir * Uniform(0, settings.spawnRadius);
  p.velocity = dir * Uniform(settings.speedMin, settings.speedMax);
  p.color = Color::Lerp(settings.colorA, settings.colorB, Uniform(0, 1) < 0.5f ? 0.0f : 1.0f);
  p.size = Uniform(settings.sizeMin, settings.sizeMax);
  p.age = 0;
  // The floor keeps age / lifetime defined when drawing.
  p.lifetime = std::max(0.01f, Uniform(settings.lifetimeMin, settings.lifetimeMax));
  particles_.push_back(p);
}

void ParticleSystem::LateUpdate() {
  const FrameClock* clock = FrameClock::TryCurrent();
  Simulate(clock ? clock->DeltaTime() : 0);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    // Clamped so that strong drag stops a particle rather than reversing it.
    p.velocity *= std::max(0.0f, 1 - settings.drag * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float before = time_;
  time_ += dt;
  // Bursts must be sorted by time, as the loop stops at the first not yet due.
  for (; nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= time_;
       ++nextBurst_)
    if (settings.bursts[nextBurst_].time >= before || before == 0)
      for (int i = 0; i < settings.bursts[nextBurst_].count; ++i) Spawn();
  // Carries fractions over: rate 30 and dt 0.05 give 1.5, so one spawns and 0.5 stays.
  emitDebt_ += settings.rate * dt;
  while (emitDebt_ >= 1) {
    Spawn();
    emitDebt_ -= 1;
  }
  if (time_ >= settings.duration) {
    if (settings.loop) {
      time_ = 0;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace engine
