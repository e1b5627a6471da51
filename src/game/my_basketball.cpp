/*
 * Moves one ball through its life: a throw or drop places and launches it, sensor contacts decide
 * whether it scored, and a reset hides it and clears its flags for the next round. Scoring takes
 * two steps, since the bottom sensor must report before the top one counts, and the game loop is
 * then told. Launch height and gravity both come from the game loop.
 */
#include "src/game/my_basketball.h"

#include <cmath>

#include "engine/flow/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/clone_map.h"
#include "src/game/game_loop.h"

engine::Rigidbody* MyBasketball::Body() {
  if (!myRigidBody) myRigidBody = Object()->GetComponent<engine::Rigidbody>();
  return myRigidBody;
}

void MyBasketball::Start() {
  myRigidBody = Object()->GetComponent<engine::Rigidbody>();
}

void MyBasketball::LateUpdate() {
  if (!myColliders) return;
  myColliders->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
  myColliders->GetTransform().SetLocalPosition({0, 0, 0});
}

void MyBasketball::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myColliders);
  map.Remap(myTopCollider);
  map.Remap(myBottomCollider);
  map.Remap(myRigidBody);
}

void MyBasketball::MyBallHitBasket(const engine::Collider* collider) {
  // The bottom sensor only arms the ball; a top contact that comes first finds the flag unset and
  // scores nothing.
  if (collider && collider == myBottomCollider) myBasketBallIsInBasket = true;
  if (collider && collider == myTopCollider) MyBasketExit();
}

void MyBasketball::MyBasketEnter() {
  myBasketBallIsInBasket = true;
}

void MyBasketball::MyBasketExit() {
  if (!myBasketBallIsInBasket) return;
  myMadeBasket = true;
  GameLoop::Instance()->MyMadeBasket(this);
}

void MyBasketball::MyReset() {
  MyStop();
  Object()->SetActive(false);
  myBasketBallIsInBasket = false;
  myMadeBasket = false;
  myIsSwish = true;
}

void MyBasketball::MyStop() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  // The motion must be saved before it is zeroed. Stopping an already stopped ball saves zeros, so
  // a later MyStart would resume it without motion.
  angularVelocity = body->AngularVelocity();
  velocity = body->Velocity();
  body->SetAngularVelocity({0, 0, 0});
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 0});
}

void MyBasketball::MyStart() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  body->SetAngularVelocity(angularVelocity);
  body->SetUseGravity(true);
  body->SetVelocity(velocity);
}

float MyBasketball::CalculateJumpSpeed(float jumpHeight, float gravity) {
  // From v² = 2gh: a height of 10 under gravity 9.8 gives √196 = 14. The absolute values let
  // gravity be passed with either sign.
  return std::sqrt(2 * std::abs(jumpHeight) * std::abs(gravity));
}

void MyBasketball::MyThrow(int positionX, float forceX, float /*delay*/) {
  auto loop = GameLoop::Instance();
  const float H = loop->myScreenHeight;
  const float g = 9.8f * loop->mySpeed;
  MyStop();
  Object()->SetActive(true);
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::TryCurrent())
    world->SetGravity({0, -g, 0});
  const float v = CalculateJumpSpeed(H, g);
  // Two units above the view's bottom edge: a height of 20 gives y = -8.
  GetTransform().SetLocalPosition({float(positionX), -0.5f * H + 2, 0});
  engine::Rigidbody* body = Body();
  if (!body) return;
  body->SetUseGravity(true);
  // Clears leftover motion, so the launch depends on the force alone.
  body->SetVelocity({0, 0, 0});
  body->AddForce({forceX, 45 * v, 0}, engine::ForceMode::Force);
  MyAddRandomSpin();
}

void MyBasketball::MyDrop(int positionX, float forceX, float /*delay*/) {
  const float H = GameLoop::Instance()->myScreenHeight;
  Object()->SetActive(true);
  // Starts level with the view's top edge; a height of 20 gives y = 10.
  GetTransform().SetLocalPosition({float(positionX), 0.5f * H, 0});
  engine::Rigidbody* body = Body();
  if (!body) return;
  body->SetUseGravity(true);
  body->SetVelocity({0, 0, 0});
  body->AddForce({forceX, 0, 0}, engine::ForceMode::Force);
  MyAddRandomSpin();
}

void MyBasketball::MyAddRandomSpin() {
  engine::Random& chance = engine::Random::Current();
  // Each axis turns at −2 rad/s or not at all: the range excludes its upper end.
  const int a = chance.Range(-1, 1), b = chance.Range(-1, 1), c = chance.Range(-1, 1);
  if (engine::Rigidbody* body = Body()) body->SetAngularVelocity({2.0f * a, 2.0f * b, 2.0f * c});
}
