#include "src/autoplay/player.h"

#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/automation/buttons.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

namespace autoplay {
namespace {

// Windows that may stand over the play button at the intro, and the buttons that close them.
constexpr const char* kDismissButtons[] = {"Button_CloseAd", "Button_NotNow", "Button_CloseRating",
                                           "Button_CloseLeaderboard", "Button_CloseShare"};

}  // namespace

Player::Player(engine::App& app, const game_scene::GameScene& scene, PlayerOptions options)
    : app_(app), scene_(scene), options_(options), fingers_(app.RawInput()), hand_(fingers_) {
  app_.AddSystem(this);
}

Player::~Player() = default;

// Found rather than made: the player must not create the record it reads the gems from.
int Player::GemCount() {
  if (!record_) {
    engine::Scene* scene = engine::Scene::Current();
    record_ = scene ? scene->FindObjectOfType<MySavedData>(true) : nullptr;
  }
  return record_ ? record_->Gems : 0;
}

BallState Player::SeeBall() const {
  const engine::GameObject* ball = scene_.balls.at(0);
  const auto* body = ball->GetComponent<engine::Rigidbody>();
  return {ball->GetTransform().Position(), body->Velocity(), body->AngularVelocity()};
}

void Player::PressWhenReady(const char* name) {
  engine::Scene& scene = app_.GetScene();
  automation::ButtonLookup lookup = automation::FindPressableButton(scene, name);
  if (!lookup.found.button) {
    for (const char* dismiss : kDismissButtons) {
      lookup = automation::FindPressableButton(scene, dismiss);
      if (lookup.found.button) break;
    }
  }
  if (!lookup.found.button) return;  // a window is still on its way in
  hand_.Press(lookup.found.centre);
  hand_.Frame();
}

void Player::Throw() {
  if (!court_) court_ = std::make_unique<ScratchCourt>(scene_);
  GameLoop* loop = scene_.gameLoop;
  const auto* body = scene_.balls.at(0)->GetComponent<engine::Rigidbody>();
  // The first game's overlay holds the ball in the air until a line is drawn; lifting the finger
  // lets it fall onto the line, which stands by then.
  const bool held = !body->UseGravity();
  ChooserTiming timing;
  timing.barFromStep = held ? 0 : StrokeHand::kStepsUntilLineStands;
  BallState ball = SeeBall();
  if (held) ball.velocity = engine::Vec3(0);
  const Plan plan = ChooseLine(*court_, ball, timing);
  hand_.Draw(plan.stroke, *scene_.mainCamera);
  hand_.Frame();
  lineDrawn_ = true;
  if (!roundScore_) roundScore_ = loop->myScore;
}

bool Player::Unstick() {
  const auto* body = scene_.balls.at(0)->GetComponent<engine::Rigidbody>();
  const bool still = body->UseGravity() && glm::length(body->Velocity()) < 0.05f;
  stillSeconds_ = still ? stillSeconds_ + app_.Clock().DeltaTime() : 0;
  if (stillSeconds_ < 2) return false;
  // What a player would try: a stroke from the ball out towards the middle and down, whose bar
  // shoves the ball out of its corner.
  stillSeconds_ = 0;
  const engine::Vec3 p = scene_.balls.at(0)->GetTransform().Position();
  if (++pokes_ > kPokes) {
    // Nothing a player can do frees it: the game can neither go on nor end.
    char where[96];
    std::snprintf(where, sizeof where, "(%.2f, %.2f)", p.x, p.y);
    engine::Log::Error(std::string("AUTOPLAY: THE BALL IS LODGED AT ") + where +
                       " AND NO LINE FREES IT; THE GAME CANNOT GO ON");
    stalled_ = true;
    app_.RequestQuit();
    return true;
  }
  const float inwards = p.x > 0 ? -1.f : 1.f;
  hand_.Draw({{p.x, p.y}, {p.x + 3 * inwards, p.y - 3}}, *scene_.mainCamera);
  hand_.Frame();
  ++tally_.stuck;
  return true;
}

void Player::RunPhase(engine::FramePhase, engine::App&) {
  GameLoop* loop = scene_.gameLoop;
  if (!loop || loop->myBasketballs.empty() || !loop->myBasketballs[0]) return;
  if (gemsAtStart_ < 0) gemsAtStart_ = GemCount();
  tally_.gems = GemCount() - gemsAtStart_;

  const bool playing = loop->myGameState == GameLoop::MyGameState::Playing;
  const engine::GameObject* ball = loop->myBasketballs[0]->Object();
  const bool active = ball->ActiveInHierarchy();
  // A throw is over when its ball leaves play or the game ends.
  if ((ballWasActive_ && !active) || (wasPlaying_ && !playing)) {
    if (roundScore_) tally_.Round(*roundScore_, loop->myScore);
    roundScore_.reset();
    lineDrawn_ = false;
    pokes_ = 0;
  }
  if (!wasPlaying_ && playing) ++gamesStarted_;
  if (wasPlaying_ && !playing) {
    tally_.GameOver(loop->myScore);
    lastEnd_ = CountLive(app_);
    if (!firstEnd_) firstEnd_ = lastEnd_;
  }
  ballWasActive_ = active;
  wasPlaying_ = playing;

  if (hand_.Busy()) {
    hand_.Frame();
    return;
  }
  const bool moreGames = options_.games <= 0 || gamesStarted_ < options_.games;
  switch (loop->myGameState) {
    case GameLoop::MyGameState::Intro:
      if (moreGames) PressWhenReady("PlayButton");
      return;
    case GameLoop::MyGameState::End:
      if (moreGames) PressWhenReady("ReplayButton");
      return;
    case GameLoop::MyGameState::Demo:
      return;
    case GameLoop::MyGameState::Playing:
      break;
  }
  if (!active) return;
  if (Unstick()) return;
  const auto* body = ball->GetComponent<engine::Rigidbody>();
  const bool held =
      !body->UseGravity() && loop->myInstructionsState == GameLoop::MyInstructionsState::Showing;
  if (held) {
    Throw();  // again, if a line drawn on the way up came before drawing was allowed
    return;
  }
  if (lineDrawn_ || !body->UseGravity() || !(body->Velocity().y > 0)) return;
  if (loop->myScore >= options_.maxScore) {
    lineDrawn_ = true;  // let the ball fall: the game ends here
    return;
  }
  Throw();
}

}  // namespace autoplay
