#include "src/game/hit_court.h"

#include "engine/scene/game_object.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

void HitCourt::OnTriggerEnter(engine::Collider& other) {
  if (auto* ball = other.Object()->GetComponent<MyBasketball>())
    GameLoop::Instance()->MyHitCourt(ball);
}
