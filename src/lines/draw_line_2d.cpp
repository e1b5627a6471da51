/*
 * Follows the player's finger with a single stretched bar and breaks or removes that bar on
 * request. An accepted finger-down clears the old stroke and opens fresh point and bar lists;
 * Update then fixes the first point, moves the second with the finger and has the bar refitted.
 * The current lists are shared with the stored ones, so what Update changes is also what the reset
 * and break methods walk through. The started flag ties the steps together: finger-down sets it,
 * and resetting or breaking the whole line clears it, which stops the following.
 */
#include "src/lines/draw_line_2d.h"

#include <cmath>

#include "engine/input/fingers.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "src/game/game_loop.h"

namespace {
// The rotation whose forward (local z) axis points along forward and whose up (local y) axis
// leans towards up.
engine::Quat LookRotation(const engine::Vec3& forward, const engine::Vec3& up) {
  // The inputs must not be zero or parallel, or normalising the cross product would divide by
  // zero. Forward (1, 0, 0) with up (0, 0, 1) gives x = (0, 1, 0) and y = (0, 0, 1).
  const engine::Vec3 z = glm::normalize(forward);
  const engine::Vec3 x = glm::normalize(glm::cross(up, z));
  const engine::Vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

// The collider's enabled state doubles as the mark of an unbroken bar, so a second hit returns
// early and does not replay the burst. The object itself stays alive to carry the burst;
// MyResetColliders destroys it later.
void Break(engine::GameObject* bar) {
  if (!bar) return;
  auto* collider = bar->GetComponent<engine::Collider>();
  if (!collider || !collider->Enabled()) return;
  collider->SetEnabled(false);
  if (auto* renderer = bar->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* burst = bar->GetComponentInChildren<engine::ParticleSystem>(true)) burst->Play();
}
}  // namespace

void DrawLine2D::OnCreate() {
  myLinePoints.clear();
  myLineColliderList.clear();
  MyResetColliders();
  if (engine::Fingers* fingers = engine::Fingers::TryCurrent()) {
    subscribed_ = fingers;
    // The handlers capture this component, so the ids are kept for OnDestroy to remove them.
    downId_ = fingers->FingerDown.Add([this](engine::Finger& f) { MyMouseDown(f); });
    upId_ = fingers->FingerUp.Add([this](engine::Finger& f) { MyMouseUp(f); });
  }
}

void DrawLine2D::OnDestroy() {
  // The finger layer may have gone first (a test tearing down); then there is nothing to leave.
  if (subscribed_ && engine::Fingers::TryCurrent() == subscribed_) {
    subscribed_->FingerDown.Remove(downId_);
    subscribed_->FingerUp.Remove(upId_);
  }
  subscribed_ = nullptr;
}

void DrawLine2D::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myLineCollider);
  map.Remap(myCamera);
}

void DrawLine2D::MyMouseDown(engine::Finger&) {
  if (!GameLoop::Instance()->MyCanDrawLine()) return;
  // The reset must come first: it clears the started flag and the lists that the following lines
  // fill.
  MyResetColliders();
  myCurrentPoints = std::make_shared<Points>();
  myCurrentPoints->reserve(2);
  myLinePoints.push_back(myCurrentPoints);
  myCurrentLineCollider = std::make_shared<Bars>();
  myLineColliderList.push_back(myCurrentLineCollider);
  myLineStarted = true;
  GameLoop::Instance()->MyDidStartToDrawALine();
}

void DrawLine2D::MyMouseUp(engine::Finger&) {
  // An accepted tap that never moved has one point and no bar, so it is not reported as a line.
  if (myCurrentPoints && myCurrentPoints->size() == 2) GameLoop::Instance()->MyDidDrawLine();
}

void DrawLine2D::Update() {
  engine::Fingers* fingers = engine::Fingers::TryCurrent();
  if (!fingers || fingers->OnScreen().empty() || !myLineStarted) return;
  if (!GameLoop::Instance()->MyCanDrawLine() || !myCamera || !myCurrentPoints) return;
  const engine::Vec2 screen = fingers->OnScreen().back()->screenPosition;
  // A perspective camera needs the distance to the plane z = 0: at local z = -10 the depth is 10.
  const float depth = myCamera->orthographic ? 0 : -myCamera->GetTransform().LocalPosition().z;
  const engine::Vec3 world = myCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
  const engine::Vec2 point(world.x, world.y);
  Points& points = *myCurrentPoints;
  bool known = false;
  // A position equal to either stored point is ignored, so the two ends always differ and the bar
  // never gets zero length. From (0, 0), moving to (3, 0) adds the second point and moving on to
  // (3, 1) replaces it.
  for (const engine::Vec2& p : points) known = known || (p.x == point.x && p.y == point.y);
  if (!known) {
    if (points.size() == 2)
      points[1] = point;
    else
      points.push_back(point);
  }
  MySetColliderPosition();
}

void DrawLine2D::MySetColliderPosition() {
  if (!myCurrentPoints || !myCurrentLineCollider || myCurrentPoints->size() < 2) return;
  Bars& bars = *myCurrentLineCollider;
  // Two points need one bar, so the template is cloned once per stroke and later frames refit the
  // same copy.
  if (bars.size() < myCurrentPoints->size() - 1 && myLineCollider) {
    engine::GameObject* copy = GetScene().Clone(*myLineCollider, nullptr);
    copy->SetActive(true);
    bars.emplace_back(copy);
  }
  engine::GameObject* bar = bars.empty() ? nullptr : bars.back().Get();
  if (!bar) return;
  const Points& points = *myCurrentPoints;
  FitBar(bar->GetTransform(), points[points.size() - 2], points.back());
}

// Points (0, 0) and (4, 3) give a length of 5 and a centre of (2, 1.5). Both ends lie in the plane
// z = 0, so their difference can't be parallel to the up axis passed to LookRotation.
void DrawLine2D::FitBar(engine::Transform& bar, engine::Vec2 a2, engine::Vec2 b2) {
  const engine::Vec3 a(a2, 0), b(b2, 0);
  bar.SetLocalScale({kBarThickness, kBarThickness, glm::distance(a, b)});
  bar.SetPosition((a + b) * 0.5f);
  bar.SetRotation(LookRotation(a - b, {0, 0, 1}));
}

void DrawLine2D::MyResetColliders() {
  myLineStarted = false;
  for (const auto& stroke : myLineColliderList)
    for (const auto& bar : *stroke)
      if (engine::GameObject* o = bar.Get()) GetScene().Destroy(o);
  myLinePoints.clear();
  myLineColliderList.clear();
}

// Unlike MyBreakApartColliders, this leaves the started flag as it is.
void DrawLine2D::MyBreakApartCollider(engine::GameObject* lineCollider) {
  Break(lineCollider);
}

void DrawLine2D::MyHitCollider(engine::GameObject* lineCollider) {
  MyBreakApartCollider(lineCollider);
}

void DrawLine2D::MyBreakApartColliders() {
  if (!myLineStarted) return;
  // Cleared so that Update no longer moves the broken bar and a repeated call does nothing.
  myLineStarted = false;
  for (const auto& stroke : myLineColliderList)
    for (const auto& bar : *stroke) Break(bar.Get());
}

void DrawLine2D::MyPauseParticleSystem(bool pause) {
  for (const auto& stroke : myLineColliderList) {
    for (const auto& bar : *stroke) {
      engine::GameObject* o = bar.Get();
      auto* burst = o ? o->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
      if (!burst) continue;
      if (pause)
        burst->Pause();
      else
        burst->Play();
    }
  }
}
