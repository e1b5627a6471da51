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

// How far a collider's shapes reach from its object's origin, in the object's local units.
float PartReach(const engine::CompoundCollider::Part& part) {
  switch (part.shape) {
    case engine::ColliderShape::Box:
      return 0.5f * glm::length(part.size);
    case engine::ColliderShape::Sphere:
      return part.size.x;
    case engine::ColliderShape::Capsule:
      return std::max(part.size.x, 0.5f * part.size.y);
    case engine::ColliderShape::Compound:
      break;
  }
  return glm::length(part.size);
}

float ShapeReach(const engine::Collider& c) {
  float reach = 0;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c))
    reach = 0.5f * glm::length(box->Size());
  else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c))
    reach = sphere->Radius();
  else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c))
    reach = std::max(capsule->Radius(), 0.5f * capsule->Height());
  else if (const auto* compound = dynamic_cast<const engine::CompoundCollider*>(&c))
    for (const auto& part : compound->Parts())
      reach = std::max(reach, glm::length(part.position) + PartReach(part));
  return glm::length(c.Center()) + reach;
}

float MaxScale(const GameObject& o) {
  const Vec3 s = glm::abs(o.GetTransform().LossyScale());
  return std::max({s.x, s.y, s.z});
}

float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0;
  return glm::distance(p, a + t * ab);
}

// Free room kept around the ball beyond its own reach and its step, so the world takes over
// well before any contact or trigger could begin.
constexpr float kClearance = 0.5f;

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
  ballReach_ = ballRadius_;
  for (const GameObject* sensor : sensors_->Children()) {
    const auto* sphere = sensor->GetComponent<engine::SphereCollider>();
    const float offset =
        glm::distance(sensor->GetTransform().Position(), ball_->GetTransform().Position());
    ballReach_ = std::max(ballReach_, offset + (sphere ? sphere->Radius() * MaxScale(*sensor) : 0));
  }
  {
    // The physics damps spin by the body's angular drag: this much of it is kept each step.
    const float step = engine::FrameClock::kFixedStep;
    const float drag = ball_->GetComponent<engine::Rigidbody>()->AngularDrag();
    const float keep = std::clamp(1.0f - drag * step, 0.0f, 1.0f);
    const float damping = std::clamp(1.0f - std::pow(keep, 1.0f / step), 0.0f, 1.0f);
    spinKept_ = std::pow(1.0f - damping, step);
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
  DrawLine2D::FitBar(bar_->GetTransform(), {-90, -90}, {-89, -90});  // out of the way until tried
  if (const auto* box = bar_->GetComponent<engine::BoxCollider>())
    barHalfWidth_ = 0.5f * box->Size().x * bar_->GetTransform().LossyScale().x;
  barReach_ = std::sqrt(2.f) * barHalfWidth_;  // its square section's corner
  watch_->bar = bar_;
  scene_.EndBuild();
  // Started as the app starts its scene's: a component not yet started is queued for its start
  // each time it is switched on, and the bar is switched on and off in every trial.
  scene_.RunStarts();
  Sync();
}

ScratchCourt::~ScratchCourt() {
  scene_.DestroyAll();
}

void ScratchCourt::Sync() {
  for (const Mirror& m : mirrors_) PlaceLike(*m.source, *m.copy);
  bounds_.clear();
  lowestPart_ = 1e9f;
  for (const Mirror& m : mirrors_) {
    if (m.source == game_.leftSide || m.source == game_.rightSide) continue;  // walls: by face
    colliders_.clear();
    m.copy->GetComponents(colliders_);
    float reach = 0;
    for (const engine::Collider* c : colliders_) reach = std::max(reach, ShapeReach(*c));
    const Bound bound{m.copy->GetTransform().Position(), reach * MaxScale(*m.copy)};
    bounds_.push_back(bound);
    lowestPart_ = std::min(lowestPart_, bound.centre.y - bound.radius);
  }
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

namespace {
// The ball's and the line's materials, combined as the physics combines them.
template <typename Value>
float Combined(const game_scene::GameScene& game, Value value) {
  const auto* ball = game.balls.at(0)->GetComponent<engine::Collider>();
  const auto* bar = game.lineTemplate->GetComponent<engine::Collider>();
  if (!ball || !bar) return 0;
  return value(ball->Material(), bar->Material());
}
}  // namespace

float ScratchCourt::Bounciness() const {
  return Combined(game_, [](const engine::PhysicsMaterial& a, const engine::PhysicsMaterial& b) {
    return engine::CombineMaterialValue(a.bounciness, a.bounceCombine, b.bounciness,
                                        b.bounceCombine);
  });
}

float ScratchCourt::BarFriction() const {
  return Combined(game_, [](const engine::PhysicsMaterial& a, const engine::PhysicsMaterial& b) {
    return engine::CombineMaterialValue(a.friction, a.frictionCombine, b.friction,
                                        b.frictionCombine);
  });
}

bool ScratchCourt::Clear(Vec3 p, float reach, bool barThere, engine::Vec2 a, engine::Vec2 b) const {
  if (p.x - reach < LeftWallFace() || p.x + reach > RightWallFace()) return false;
  for (const Bound& bound : bounds_)
    if (glm::distance(p, bound.centre) < bound.radius + reach) return false;
  return !barThere || DistanceToSegment({p.x, p.y}, a, b) >= barReach_ + reach;
}

Trial ScratchCourt::Play(const BallState& state, engine::Vec2 a, engine::Vec2 b, int barFromStep,
                         int maxSteps) {
  Trial trial;
  trial.swish = true;
  watch_->trial = &trial;
  watch_->inBasket = false;

  auto* body = ball_->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(true);
  DrawLine2D::FitBar(bar_->GetTransform(), a, b);
  barCollider_->SetEnabled(barFromStep <= 0);

  const Vec3 hoop = HoopCentre();
  const float floor = CourtTop() + ballRadius_ * 0.5f;
  const float barLow = std::min(a.y, b.y) - barReach_;
  const float step = engine::FrameClock::kFixedStep;
  const Vec3 gravity = world_.Gravity();
  Vec3 p = state.position, v = state.velocity, w = state.angularVelocity;
  bool inWorld = false;  // the world's ball stands where p says
  for (int i = 0; i < maxSteps && !trial.scored; ++i) {
    if (i == barFromStep && !trial.hitBar) barCollider_->SetEnabled(true);
    const float travel = glm::length(v) * step + glm::length(gravity) * step * step;
    if (Clear(p, ballReach_ + travel + kClearance, !trial.hitBar, a, b)) {
      // A body touching nothing: gravity into the speed, the speed into the place, spin damped.
      v += gravity * step;
      p += v * step;
      w *= spinKept_;
      inWorld = false;
    } else {
      if (!inWorld) {
        ball_->GetTransform().SetPosition(p);
        ball_->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
        body->SetVelocity(v);
        body->SetAngularVelocity(w);
        inWorld = true;
      }
      // The game keeps the sensors upright and centred after every frame.
      sensors_->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
      sensors_->GetTransform().SetLocalPosition(Vec3(0));
      world_.FixedStep(step);
      ++trial.worldSteps;
      p = ball_->GetTransform().Position();
      v = body->Velocity();
      w = body->AngularVelocity();
    }
    ++trial.steps;
    if (v.y < 0 && p.y <= hoop.y + ballRadius_)
      trial.closest = std::min(trial.closest, std::hypot(p.x - hoop.x, p.y - hoop.y));
    if (p.y < floor) break;  // landed on the court
    // Falling below every part that could send it back up: it can only land now.
    if (v.y < 0 && p.y + ballReach_ < lowestPart_ && (trial.hitBar || p.y + ballReach_ < barLow))
      break;
  }
  if (!trial.scored) trial.swish = false;
  watch_->trial = nullptr;
  return trial;
}

}  // namespace autoplay
