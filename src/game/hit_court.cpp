/*
 * Passes a ball that enters this trigger to the game loop if the contact rules count it as landed.
 */
#include "src/game/hit_court.h"

#include "engine/scene/game_object.h"
#include "src/game/contact_rules.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

void HitCourt::OnTriggerEnter(engine::Collider& other) {
  auto* ball = other.Object()->GetComponent<MyBasketball>();
  if (ball && OutcomeOf(BallContact::Court).lands) GameLoop::Instance()->MyHitCourt(ball);
}
