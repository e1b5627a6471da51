#include "src/game/basketball_collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/services/my_sounds.h"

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
  if (other == loop->myLeftSide) MySounds::Instance()->MyPlayBounce();
  if (other == loop->myRightSide) MySounds::Instance()->MyPlayBounce();
  if (OnLayer(other, "Backboard")) {
    loop->MyHitBackboard(myBasketBall);
    MySounds::Instance()->MyPlayBounce();
  }
  if (OnLayer(other, "Line")) {
    loop->MyHitLine(other);
    MySounds::Instance()->MyPlayBounce();
  }
  if (other == loop->myNet) MySounds::Instance()->MyPlayHitNet();
  if (other == loop->myRim) {
    loop->MyHitRim(myBasketBall);
    MySounds::Instance()->MyPlayHitRim();
  }
}
