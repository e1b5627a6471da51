/*
 * Reads the engine's current totals through the app, its scene and its physics world into one
 * plain snapshot, which can be compared or written as JSON.
 */
#include "src/autoplay/live_counts.h"

#include "engine/physics/physics_world.h"

namespace autoplay {

nlohmann::ordered_json LiveCounts::ToJson() const {
  return {{"objects", objects},        {"components", components}, {"bodies", bodies},
          {"colliders", colliders},    {"tweens", tweens},         {"routines", routines},
          {"invocations", invocations}};
}

LiveCounts CountLive(engine::App& app) {
  LiveCounts c;
  engine::Scene& scene = app.GetScene();
  c.objects = scene.ObjectCount();
  c.components = scene.ComponentCount();
  // A scene with no physics world leaves both counts at zero.
  if (const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene)) {
    c.bodies = world->BodyCount();
    c.colliders = world->ColliderCount();
  }
  c.tweens = app.Tweens().Count();
  c.routines = app.Routines().Running();
  c.invocations = app.Invocations().Pending();
  return c;
}

}  // namespace autoplay
