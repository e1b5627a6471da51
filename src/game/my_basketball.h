#pragma once
// One ball: thrown up from the bottom of the view (or dropped from its top), spun, stopped and
// resumed, and the three flags by which the game judges it. Positions are local to the ball's
// parent, whose origin the scene keeps at the centre of the view.

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MyBasketball : public engine::Component {
 public:
  // Holds the two basket sensors; kept upright and centred on the ball after every frame, so the
  // top sensor stays above the centre however the ball spins.
  engine::GameObject* myColliders = nullptr;
  engine::Collider* myTopCollider = nullptr;
  engine::Collider* myBottomCollider = nullptr;
  bool myMadeBasket = false;
  engine::Rigidbody* myRigidBody = nullptr;
  bool myIsSwish = false;
  bool myBasketBallIsInBasket = false;
  // The motion saved by the last MyStop.
  engine::Vec3 angularVelocity{0};
  engine::Vec3 velocity{0};

  void MyBallHitBasket(const engine::Collider* collider);
  void MyBasketEnter();
  void MyBasketExit();
  void MyReset();
  void MyStop();
  void MyStart();
  // The speed with which a body thrown straight up against gravity just reaches jumpHeight.
  static float CalculateJumpSpeed(float jumpHeight, float gravity);
  void MyThrow(int positionX, float forceX, float delay);
  void MyDrop(int positionX, float forceX, float delay);
  void MyAddRandomSpin();

  void Start() override;
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The ball is reset (and so hidden) before its first frame, so the body is also found on first
  // use rather than only in Start.
  engine::Rigidbody* Body();
};
