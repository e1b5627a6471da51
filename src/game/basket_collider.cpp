/*
 * Climbs two parents from the entering collider and passes that collider to the MyBasketball found
 * there, if there is one.
 */
#include "src/game/basket_collider.h"

#include "engine/scene/game_object.h"
#include "src/game/my_basketball.h"

void BasketCollider::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* holder = other.Object()->Parent();
  engine::GameObject* ballObject = holder ? holder->Parent() : nullptr;
  if (!ballObject) return;
  if (auto* ball = ballObject->GetComponent<MyBasketball>()) ball->MyBallHitBasket(&other);
}
