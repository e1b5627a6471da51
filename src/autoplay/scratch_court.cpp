#include "src/autoplay/scratch_court.h"

#include <cmath>

#include "engine/flow/frame_clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "src/game/contact_rules.h"
#include "src/lines/draw_line_2d.h"

namespace autoplay {
namespace {

using engine::GameObject;
using engine::Vec3;

// Copies every collider of source onto copy, by its exact kind, settings and all.
void CopyColliders(const GameObject& source, GameObject& copy) {
  if (const auto* c = source.GetComponent<engine::BoxCollider>())
    copy.AddComponent<engine::BoxCollider>(*c);
  if (const auto* c = source.GetComponent<engine::SphereCollider>())
    copy.AddComponent<engine::SphereCollider>(*c);
  if (const auto* c = source.GetComponent<engine::CapsuleCollider>())
    copy.AddComponent<engine::CapsuleCollider>(*c);
  if (const auto* c = source.GetComponent<engine::CompoundCollider>())
    copy.AddComponent<engine::CompoundCollider>(*c);
}

void PlaceLike(const GameObject& source, GameObject& copy) {
  const engine::Transform& from = source.GetTransform();
  engine::Transform& to = copy.GetTransform();
  to.SetLocalScale(from.LossyScale());
  to.SetPosition(from.Position());
  to.SetRotation(from.Rotation());
}

}  // namespace

// On the trial ball: a contact does what it does in the game (the line breaks at its first touch,
// rim and backboard cost the swish). On the hoop's trigger: the two sensors in order.
struct ScratchCourt::Watch : engine::Component {
  Trial* trial = nullptr;
  const GameObject* bar = nullptr;
  CourtParts court;
  const engine::Collider* top = nullptr;
  const engine::Collider* bottom = nullptr;
  bool inBasket = false;
};

namespace {
struct BallContacts : engine::Component {
  std::function<void(const GameObject*)> touched;
  void OnContactBegin(const engine::Contact& c) override {
    if (touched) touched(c.OtherObject());
  }
};
struct BasketEntries : engine::Component {
  std::function<void(const engine::Collider&)> entered;
  void OnTriggerEnter(engine::Collider& other) override {
    if (entered) entered(other);
  }
};
}  // namespace

ScratchCourt::ScratchCourt(const game_scene::GameScene& game) : game_(game), world_(scene_) {
  if (const engine::PhysicsWorld* gameWorld =
          engine::PhysicsWorld::Of(game.balls.at(0)->GetScene()))
    world_.Layers() = gameWorld->Layers();
  scene_.BeginBuild();
  watch_ = scene_.CreateObject("Trial Watch")->AddComponent<Watch>();

  // The solid parts a ball meets on its way: walls, rim, net ring, backboard; and the hoop's
  // trigger the sensors pass.
  const GameObject* parts[] = {game.leftSide, game.rightSide, game.rim,
                               game.net,      game.backboard, game.basketTrigger};
  for (const GameObject* source : parts) {
    if (!source) continue;
    GameObject* copy = scene_.CreateObject(source->Name());
    copy->SetLayer(source->Layer());
    CopyColliders(*source, *copy);
    mirrors_.push_back({source, copy});
    if (source == game.leftSide) watch_->court.leftSide = copy;
    if (source == game.rightSide) watch_->court.rightSide = copy;
    if (source == game.net) watch_->court.net = copy;
    if (source == game.rim) watch_->court.rim = copy;
    if (source == game.basketTrigger) {
      copy->AddComponent<BasketEntries>()->entered = [this](const engine::Collider& other) {
        if (&other == watch_->bottom) watch_->inBasket = true;
        if (&other == watch_->top && watch_->inBasket) watch_->trial->scored = true;
      };
    }
  }

  // The ball: the game's own body and collider, and its two sensors where the game holds them.
  const GameObject* gameBall = game.balls.at(0);
  ball_ = scene_.CreateObject(gameBall->Name());
  ball_->SetLayer(gameBall->Layer());
  ball_->GetTransform().SetLocalScale(gameBall->GetTransform().LossyScale());
  CopyColliders(*gameBall, *ball_);
  ball_->AddComponent<engine::Rigidbody>(*gameBall->GetComponent<engine::Rigidbody>());
  const auto* shape = gameBall->GetComponent<engine::SphereCollider>();
  const Vec3 scale = gameBall->GetTransform().LossyScale();
  ballRadius_ = shape ? shape->Radius() * std::max({scale.x, scale.y, scale.z}) : 0.5f;
  sensors_ = scene_.CreateObject("Sensors", ball_);
  const GameObject* gameSensors[] = {game.topSensors.at(0), game.bottomSensors.at(0)};
  for (const GameObject* source : gameSensors) {
    GameObject* copy = scene_.CreateObject(source->Name(), sensors_);
    copy->GetTransform().SetLocalPosition(source->GetTransform().LocalPosition());
    CopyColliders(*source, *copy);
    (source == gameSensors[0] ? watch_->top : watch_->bottom) =
        copy->GetComponent<engine::Collider>();
  }
  ball_->AddComponent<BallContacts>()->touched = [this](const GameObject* other) {
    if (!other) return;
    Trial& t = *watch_->trial;
    for (const BallContact kind : KindsOf(*other, watch_->court)) {
      const ContactOutcome outcome = OutcomeOf(kind);
      if (outcome.costsSwish) t.swish = false;
      if (outcome.hitsLine && other == bar_ && barCollider_->Enabled()) {
        t.hitBar = true;
        barCollider_->SetEnabled(false);
      }
    }
  };

  // The line: the template bar's collider and layer, laid as the line drawer lays it.
  bar_ = scene_.CreateObject("Line");
  bar_->SetLayer(game.lineTemplate->Layer());
  watch_->court.lineLayer = world_.Layers().NameToLayer("Line");
  watch_->court.backboardLayer = world_.Layers().NameToLayer("Backboard");
  CopyColliders(*game.lineTemplate, *bar_);
  barCollider_ = bar_->GetComponent<engine::Collider>();
  watch_->bar = bar_;
  scene_.EndBuild();
  Sync();
}

ScratchCourt::~ScratchCourt() {
  scene_.DestroyAll();
}

void ScratchCourt::Sync() {
  for (const Mirror& m : mirrors_) PlaceLike(*m.source, *m.copy);
  if (const engine::PhysicsWorld* gameWorld =
          engine::PhysicsWorld::Of(game_.balls.at(0)->GetScene()))
    world_.SetGravity(gameWorld->Gravity());
}

Vec3 ScratchCourt::HoopCentre() const {
  return game_.hoop ? game_.hoop->GetTransform().Position() : Vec3(0);
}

float ScratchCourt::CourtTop() const {
  return game_.court ? game_.court->GetTransform().Position().y : -1e9f;
}

namespace {
float WallFace(const GameObject* wall, float side) {
  if (!wall) return side * 1e9f;
  const auto* box = wall->GetComponent<engine::BoxCollider>();
  const float half = box ? 0.5f * box->Size().x * wall->GetTransform().LossyScale().x : 0;
  return wall->GetTransform().Position().x - side * half;
}
}  // namespace

float ScratchCourt::LeftWallFace() const {
  return WallFace(game_.leftSide, -1);
}

float ScratchCourt::RightWallFace() const {
  return WallFace(game_.rightSide, 1);
}

float ScratchCourt::Bounciness() const {
  const auto* ball = game_.balls.at(0)->GetComponent<engine::Collider>();
  const auto* bar = game_.lineTemplate->GetComponent<engine::Collider>();
  return std::max(ball ? ball->Material().bounciness : 0.f, bar ? bar->Material().bounciness : 0.f);
}

Trial ScratchCourt::Play(const BallState& state, engine::Vec2 a, engine::Vec2 b, int barFromStep,
                         int maxSteps) {
  Trial trial;
  trial.swish = true;
  watch_->trial = &trial;
  watch_->inBasket = false;

  auto* body = ball_->GetComponent<engine::Rigidbody>();
  ball_->GetTransform().SetPosition(state.position);
  ball_->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
  body->SetUseGravity(true);
  body->SetVelocity(state.velocity);
  body->SetAngularVelocity(state.angularVelocity);
  DrawLine2D::FitBar(bar_->GetTransform(), a, b);
  barCollider_->SetEnabled(barFromStep <= 0);

  const Vec3 hoop = HoopCentre();
  const float floor = CourtTop() + ballRadius_ * 0.5f;
  const float step = engine::FrameClock::kFixedStep;
  for (int i = 0; i < maxSteps && !trial.scored; ++i) {
    if (i == barFromStep && !trial.hitBar) barCollider_->SetEnabled(true);
    // The game keeps the sensors upright and centred after every frame.
    sensors_->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    sensors_->GetTransform().SetLocalPosition(Vec3(0));
    world_.FixedStep(step);
    ++trial.steps;
    const Vec3 p = ball_->GetTransform().Position();
    const Vec3 v = body->Velocity();
    if (v.y < 0 && p.y <= hoop.y + ballRadius_)
      trial.closest = std::min(trial.closest, std::hypot(p.x - hoop.x, p.y - hoop.y));
    if (p.y < floor) break;  // landed on the court
  }
  if (!trial.scored) trial.swish = false;
  watch_->trial = nullptr;
  return trial;
}

}  // namespace autoplay
