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
  s.gravity = {0, -18, 0};
  s.direction = {0, 1, 0};
  s.coneAngle = 35;
  s.bursts = {{0, 40}};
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
  s.spawnRadius = 1.0f;
  s.additive = false;
  s.bursts = {{0, 24}};
  return s;
}
}  // namespace looks
