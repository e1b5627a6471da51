#include "src/game/my_demo_driver.h"

#include <cmath>

#include "engine/canvas/button.h"
#include "engine/flow/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"
#include "src/ui/my_modal.h"

namespace {
// The hint breathes between these opacities, once every this many seconds.
constexpr float kHintLow = 0.8f, kHintHigh = 1;
constexpr float kHintPeriod = 1.6f;
constexpr float kHoopHomeSeconds = 0.35f;
}  // namespace

void MyDemoDriver::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myOverlay);
  map.Remap(myHint);
}

void MyDemoDriver::MyBegin(GameLoop& loop) {
  if (loop.myInstructions) loop.myInstructions->SetActive(false);
  // The resting ball and its bar belong to the intro; the playfield is the demo's now.
  loop.MyShowStartBall(false);
  if (loop.myDrawLine2D) loop.myDrawLine2D->MyResetColliders();
  if (loop.myModal_Intro) loop.myModal_Intro->MyClose();
  if (loop.myModal_End) loop.myModal_End->MyClose();
  // The running score and the swish announcement show the demo's play as they show a game's.
  if (loop.myModal_Playing) loop.myModal_Playing->MyShowModal();
  if (myOverlay) myOverlay->SetActive(true);
  ballWasActive_ = false;
  linesPlaced_ = 0;
  restartAtZero_ = true;
  nextRoundAt_ = loop.myDemoTimer;
}

void MyDemoDriver::MyEnd(GameLoop& loop) {
  HideBar();
  if (myOverlay) myOverlay->SetActive(false);
  // A swish the demo announced does not linger into the player's game.
  if (loop.mySwooshText) loop.mySwooshText->SetEnabled(false);
  // Back for the next visit to the intro, where it lives.
  if (loop.myDemoButton) loop.myDemoButton->Object()->SetActive(true);
  nextRoundAt_ = -1;
  lineChosen_ = false;
  ballWasActive_ = false;
}

void MyDemoDriver::MyFrame(GameLoop& loop) {
  const float now = loop.myDemoTimer;
  if (myHint) {
    const float wave = 0.5f + 0.5f * std::cos(now * 6.2831853f / kHintPeriod);
    myHint->SetAlpha(kHintLow + (kHintHigh - kHintLow) * wave);
  }
  MyBasketball* ball = loop.myBasketballs.empty() ? nullptr : loop.myBasketballs[0];
  if (!ball) return;
  const bool active = ball->Object()->ActiveInHierarchy();
  // The landing has reset the ball (in demo mode that is all it does): a scored ball goes on to
  // the next round at once, as in a game; a miss starts the demo again at 0 after a pause.
  if (ballWasActive_ && !active && nextRoundAt_ < 0) {
    const bool scored = !loop.myBallsMade.empty();
    restartAtZero_ = !scored;
    nextRoundAt_ = scored ? now : now + kPauseAfterMiss;
    if (!scored) {
      // As a lost game ends: the line breaks and the hoop slides home.
      if (loop.myDrawLine2D && bar_.Get()) loop.myDrawLine2D->MyBreakApartCollider(bar_.Get());
      if (loop.myEntireBasket) {
        engine::TweenLocalPosition(*loop.myEntireBasket, {0, 0, 0}, kHoopHomeSeconds);
        engine::TweenLocalRotation(*loop.myEntireBasket, {0, 0, 0}, kHoopHomeSeconds);
      }
    }
  }
  ballWasActive_ = active;
  if (!active && nextRoundAt_ < 0 && now - roundStartedAt_ > kRoundTimeout) nextRoundAt_ = now;
  if (nextRoundAt_ >= 0 && now >= nextRoundAt_) {
    NextRound(loop);
    return;
  }
  if (drawnFrames_ < kDrawFrames) DrawOn();
  if (!active || lineChosen_ || !myLines) return;
  // The line goes in as the ball rises, where a player draws it.
  const engine::Rigidbody* body = ball->myRigidBody;
  if (!body) body = ball->Object()->GetComponent<engine::Rigidbody>();
  if (!body || !body->UseGravity() || !(body->Velocity().y > 0)) return;
  lineChosen_ = true;
  engine::Vec2 from{0}, to{0};
  // Drawn out over the next frames, it stands whole in the update of the last of them: from the
  // physics step after that.
  if (myLines->MyChooseLine(*ball, kDrawFrames - 1, from, to)) PlaceBar(loop, from, to);
}

void MyDemoDriver::NextRound(GameLoop& loop) {
  nextRoundAt_ = -1;
  roundStartedAt_ = loop.myDemoTimer;
  lineChosen_ = false;
  ballWasActive_ = false;
  HideBar();
  if (restartAtZero_) {
    loop.myScore = 0;
    loop.MyUpdateScoreText();
    restartAtZero_ = false;
  }
  loop.MyThrowBasketBalls();
  // A gem taken counts into the player's record, and the demo's play is not the player's.
  if (loop.myGem) loop.myGem->MyEnable(false);
  if (!loop.myRounds.empty()) loop.myRounds.back().gem = false;
}

void MyDemoDriver::PlaceBar(GameLoop& loop, engine::Vec2 from, engine::Vec2 to) {
  engine::GameObject* bar = bar_.Get();
  if (!bar) {
    engine::GameObject* templ = loop.myDrawLine2D ? loop.myDrawLine2D->myLineCollider : nullptr;
    if (!templ) return;
    bar = GetScene().Clone(*templ, nullptr);
    bar->SetName("Demo Line");
    bar_ = bar;
  }
  // The bar the last ball broke is whole again: it shows, its burst is over, and it collides once
  // drawn out.
  bar->SetActive(true);
  if (auto* collider = bar->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* renderer = bar->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
  if (auto* burst = bar->GetComponentInChildren<engine::ParticleSystem>(true)) burst->Stop(true);
  from_ = from;
  to_ = to;
  drawnFrames_ = 0;
  DrawOn();
  ++linesPlaced_;
}

void MyDemoDriver::DrawOn() {
  engine::GameObject* bar = bar_.Get();
  if (!bar) {
    drawnFrames_ = kDrawFrames;
    return;
  }
  ++drawnFrames_;
  const float reach = float(drawnFrames_) / float(kDrawFrames);
  DrawLine2D::FitBar(bar->GetTransform(), from_, from_ + (to_ - from_) * reach);
  if (drawnFrames_ == kDrawFrames)
    if (auto* collider = bar->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void MyDemoDriver::HideBar() {
  drawnFrames_ = kDrawFrames;
  if (engine::GameObject* bar = bar_.Get()) bar->SetActive(false);
}
