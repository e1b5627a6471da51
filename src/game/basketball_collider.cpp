/*
 * Sorts the object met at the start of a contact into kinds through KindsOf, then applies what
 * OutcomeOf gives for each kind to GameLoop and the sound player.
 */
#include "src/game/basketball_collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/game/contact_rules.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

namespace {
// Gives -1 when there is no physics world; KindsOf skips a layer test for a negative number.
int LayerNamed(const char* name) {
  const engine::PhysicsWorld* world = engine::PhysicsWorld::TryCurrent();
  return world ? world->Layers().NameToLayer(name) : -1;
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
  const CourtParts court{.leftSide = loop->myLeftSide,
                         .rightSide = loop->myRightSide,
                         .net = loop->myNet,
                         .rim = loop->myRim,
                         .backboardLayer = LayerNamed("Backboard"),
                         .lineLayer = LayerNamed("Line")};
  for (const BallContact kind : KindsOf(*other, court)) {
    const ContactOutcome outcome = OutcomeOf(kind);
    if (outcome.hitsLine) loop->MyHitLine(other);
    // Of the kinds in OutcomeOf, only Rim and Backboard cost the swish, so the else branch means
    // the backboard. Another kind that costs it would need its own branch here.
    if (outcome.costsSwish) {
      if (kind == BallContact::Rim)
        loop->MyHitRim(myBasketBall);
      else
        loop->MyHitBackboard(myBasketBall);
    }
    PlayContactSound(outcome.sound);
  }
}
