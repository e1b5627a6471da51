#include "src/game/basketball_collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

namespace {
bool OnLayer(const engine::GameObject* object, const char* layerName) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::TryCurrent();
  if (!world) return false;
  const int layer = world->Layers().NameToLayer(layerName);
  return layer >= 0 && object->Layer() == layer;
}
}  // namespace

void BasketballCollider::Start() {
  myBasketBall = Object()->GetComponent<MyBasketball>();
}

void BasketballCollider::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myBasketBall);
}

void BasketballCollider::OnContactBegin(const engine::Contact& contact) {
  engine::GameObject* other = contact.OtherObject();
  if (!other) return;
  if (!myBasketBall) myBasketBall = Object()->GetComponent<MyBasketball>();
  auto loop = GameLoop::Instance();
  // Six independent tests: one object may match several.
  if (other == loop->myLeftSide) {
    // The bounce sound joins here: MySounds::Instance()->MyPlayBounce().
  }
  if (other == loop->myRightSide) {
    // The bounce sound joins here: MySounds::Instance()->MyPlayBounce().
  }
  if (OnLayer(other, "Backboard")) {
    loop->MyHitBackboard(myBasketBall);
    // The bounce sound joins here: MySounds::Instance()->MyPlayBounce().
  }
  if (OnLayer(other, "Line")) {
    loop->MyHitLine(other);
    // The bounce sound joins here: MySounds::Instance()->MyPlayBounce().
  }
  if (other == loop->myNet) {
    // The net sound joins here: MySounds::Instance()->MyPlayHitNet().
  }
  if (other == loop->myRim) {
    loop->MyHitRim(myBasketBall);
    // The rim sound joins here: MySounds::Instance()->MyPlayHitRim().
  }
}
