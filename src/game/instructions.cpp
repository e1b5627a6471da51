// The game teaches itself: on the very first game the first ball stops at the top of its flight
// under an overlay with a sweeping hand until the player has drawn a line; later the overlay shows
// once per run. Also demo mode, in which the per-frame upkeep stops and the demo plays instead.

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_tweens.h"
#include "engine/flow/frame_clock.h"
#include "engine/physics/collider.h"
#include "src/core/my_saved_data.h"
#include "src/core/saturating_count.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/game/my_demo_driver.h"
#include "src/game/tutorial_stroke.h"
#include "src/lines/draw_line_2d.h"
#include "src/ui/my_hand_path.h"

void GameLoop::MyInstructionsTrigger() {
  if (myScore != 0 || myGameState != MyGameState::Playing) return;
  auto record = MySavedData::Instance();
  if (record->InstructionsShown || myBasketballs.empty() || !myBasketballs[0]) return;
  engine::Rigidbody* body = myBasketballs[0]->myRigidBody;
  if (!body) body = myBasketballs[0]->Object()->GetComponent<engine::Rigidbody>();
  // A ball waiting for its throw stands still; only one past the top of its flight falls.
  if (!body || !myBasketballs[0]->Object()->ActiveInHierarchy() || !(body->Velocity().y < 0))
    return;
  myInstructionsState = MyInstructionsState::Showing;
  MyAnimateInstructions();
  body->SetVelocity({0, 0, 0});
  body->SetUseGravity(false);
  MyAimInstructions(*myBasketballs[0]);
  record->InstructionsShown = true;
  record->InstructionsShownOnce = true;
}

void GameLoop::MyAimInstructions(MyBasketball& ball) {
  if (!myInstructionsPath || !myEntireBasket) return;
  MyTutorialBounce bounce;
  bounce.gravity = 9.8f * mySpeed;
  bounce.barHalfWidth = DrawLine2D::kBarThickness / 2;
  const auto* sphere = ball.Object()->GetComponent<engine::SphereCollider>();
  bounce.ballRadius = (sphere ? sphere->Radius() : 0.5f) * ball.GetTransform().LossyScale().x;
  // The bounce off a bar combines the ball's material with the bar's, as the physics does.
  const engine::Collider* bar = myDrawLine2D && myDrawLine2D->myLineCollider
                                    ? myDrawLine2D->myLineCollider->GetComponent<engine::Collider>()
                                    : nullptr;
  if (sphere && bar) {
    const engine::PhysicsMaterial &a = sphere->Material(), &b = bar->Material();
    bounce.bounciness =
        engine::CombineMaterialValue(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  }
  const engine::Vec3 at = ball.GetTransform().Position();
  const engine::Vec3 hoop = myEntireBasket->GetTransform().Position();
  const MyTutorialStroke stroke = MyChooseTutorialStroke({at.x, at.y}, {hoop.x, hoop.y}, bounce);
  myInstructionsPath->MySetStroke({stroke.centre.x, stroke.centre.y, 0}, stroke.degrees);
}

bool GameLoop::MyCanDrawLine() {
  return myGameState == MyGameState::Playing && MySavedData::Instance()->InstructionsShownOnce;
}

void GameLoop::MyDidStartToDrawALine() {
  MySavedData::Instance()->InstructionsShown = true;
}

void GameLoop::MyDidDrawLine() {
  myNumLinesDrawn = SaturatingAdd(myNumLinesDrawn, 1);
  if (myInstructionsState != MyInstructionsState::Showing) return;
  myInstructionsState = MyInstructionsState::NotShowing;
  if (!myBasketballs.empty() && myBasketballs[0])
    if (auto* body = myBasketballs[0]->Object()->GetComponent<engine::Rigidbody>())
      body->SetUseGravity(true);
}

void GameLoop::MyAnimateInstructions() {
  myAnimateHandTween.Kill(false);
  if (!myInstructionsHand) return;
  engine::Image* hand = myInstructionsHand;
  auto* rect = hand->Object()->GetComponent<engine::RectTransform>();
  if (rect) rect->SetAnchoredPosition({-myHandRange, 0});
  // Only this captured, so the callback fits std::function's own room: the hand sweeps on every
  // frame of the first game without allocating.
  engine::TweenAlpha(*hand, 1, 0, [this] {
    engine::Image* hand = myInstructionsHand;
    if (!hand) return;
    engine::TweenAlpha(*hand, 0, myHandSpeed);
    auto* rect = hand->Object()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    myAnimateHandTween =
        engine::TweenAnchoredPosition(*rect, {myHandRange, 0}, myHandSpeed, [this] {
          if (myInstructionsState == MyInstructionsState::Showing) MyAnimateInstructions();
        });
  });
}

void GameLoop::MyStartDemo() {
  if (myDemoButton) myDemoButton->Object()->SetActive(false);
  myDemoTimer = 0;
  myGameState = MyGameState::Demo;
  if (myDemoDriver) myDemoDriver->MyBegin(*this);
}

// Called by the per-frame upkeep in demo mode, in its place.
void GameLoop::MyDemo() {
  myDemoTimer += engine::FrameClock::Current().DeltaTime();
  if (myDemoDriver) myDemoDriver->MyFrame(*this);
}
