/*
 * Builds the settings for the game's particle effects, each function returning a fresh value that
 * the caller may change freely. Fields a function does not set keep the ParticleSettings defaults,
 * so changing a default changes these effects too. Each burst entry pairs a start time with a
 * particle count.
 */
#include "src/looks/bursts.h"

namespace looks {
using engine::ParticleSettings;

ParticleSettings BasketBurst() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.lifetimeMin = 0.6f;
  s.lifetimeMax = 1.1f;
  s.speedMin = 6;
  s.speedMax = 12;
  s.sizeMin = 0.25f;
  s.sizeMax = 0.5f;
  s.colorA = {1.0f, 0.82f, 0.2f, 1};
  s.colorB = {1, 1, 1, 1};
  // Without drag, a particle sent straight up at 12 against gravity 18 climbs 4 units; at 6 it
  // climbs 1.
  s.gravity = {0, -18, 0};
  s.direction = {0, 1, 0};
  s.coneAngle = 35;
  s.bursts = {{0, 40}};
  return s;
}
ParticleSettings SwishBurst() {
  ParticleSettings s;
  s.duration = 0.6f;
  s.lifetimeMin = 0.8f;
  s.lifetimeMax = 1.4f;
  s.speedMin = 9;
  s.speedMax = 17;
  s.sizeMin = 0.4f;
  s.sizeMax = 0.8f;
  s.endSizeFactor = 0.35f;
  s.colorA = {1.0f, 0.78f, 0.15f, 1};
  s.colorB = {1.0f, 0.97f, 0.75f, 1};
  s.gravity = {0, -20, 0};
  s.drag = 0.6f;
  s.direction = {0, 1, 0};
  s.coneAngle = 60;
  s.spawnRadius = 0.8f;
  // A second, smaller puff a moment later keeps it shimmering.
  s.bursts = {{0, 60}, {0.12f, 30}};
  // Particles live at least 0.8 seconds, so both puffs are alive together: 90 particles, within
  // this limit.
  s.maxParticles = 120;
  // Drawn over the sky, not added to it: gold stays gold on a pale sky, unlike the white sparkle
  // of every basket.
  s.additive = false;
  return s;
}
ParticleSettings HoopFlash() {
  ParticleSettings s;
  s.duration = 0.1f;
  // Equal minimum and maximum take the chance out of lifetime, speed and size, so every flash
  // looks the same.
  s.lifetimeMin = 0.22f;
  s.lifetimeMax = 0.22f;
  s.speedMin = 0;
  s.speedMax = 0;
  s.sizeMin = 4.5f;
  s.sizeMax = 4.5f;
  // The glow swells from 4.5 to 7.65 units.
  s.endSizeFactor = 1.7f;
  s.colorA = {1, 0.86f, 0.45f, 0.6f};
  s.colorB = {1, 0.86f, 0.45f, 0.6f};
  s.gravity = {0, 0, 0};
  s.spawnRadius = 0;
  s.bursts = {{0, 1}};
  s.maxParticles = 2;
  return s;
}
ParticleSettings GemBurst() {
  ParticleSettings s;
  s.duration = 0.3f;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 3;
  s.speedMax = 7;
  s.sizeMin = 0.2f;
  s.sizeMax = 0.4f;
  s.colorA = {0.35f, 0.95f, 1.0f, 1};
  s.colorB = {0.9f, 1, 1, 1};
  s.gravity = {0, 0, 0};
  s.drag = 2.5f;
  s.bursts = {{0, 30}};
  return s;
}
ParticleSettings LineBreakBurst() {
  ParticleSettings s;
  s.duration = 0.3f;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.8f;
  s.speedMin = 1;
  s.speedMax = 4;
  s.sizeMin = 0.15f;
  s.sizeMax = 0.3f;
  s.colorA = {1, 1, 1, 1};
  s.colorB = {0.8f, 0.9f, 1.0f, 1};
  s.gravity = {0, -14, 0};
  // Spreads the starting points, so the chips do not all come from one spot.
  s.spawnRadius = 1.0f;
  s.additive = false;
  s.bursts = {{0, 24}};
  return s;
}
}  // namespace looks
