#pragma once
// Turns the player's finger strokes into the one straight bar the balls bounce off: a stroke runs
// from where the finger was first seen to where it is now, and one copy of the template bar is
// stretched over it every frame. Every accepted finger-down replaces the previous line; the game
// breaks the line when it has been used, or when the game ends.

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/flow/event.h"
#include "engine/input/finger.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {
class Fingers;
}

class DrawLine2D : public engine::Component {
 public:
  using Points = std::vector<engine::Vec2>;
  using Bars = std::vector<engine::Handle<engine::GameObject>>;
  // A bar's thickness and depth, world units.
  static constexpr float kBarThickness = 0.5f;

  // The template bar: length along its local z (1 unit at scale 1), a solid collider on the layer
  // "Line", a renderer and a break burst. Every stroke gets a copy at the scene's root.
  engine::GameObject* myLineCollider = nullptr;
  // Per stored stroke, its bars and its points. Never more than one stroke: every accepted
  // finger-down resets first. The current lists stay the last stroke's after a reset.
  std::vector<std::shared_ptr<Bars>> myLineColliderList;
  std::shared_ptr<Bars> myCurrentLineCollider;
  engine::Camera* myCamera = nullptr;
  std::vector<std::shared_ptr<Points>> myLinePoints;
  std::shared_ptr<Points> myCurrentPoints;  // 0, 1 or 2 world points (x, y)

  void MyMouseDown(engine::Finger& finger);
  void MyMouseUp(engine::Finger& finger);
  void MySetColliderPosition();
  void MyResetColliders();
  void MyBreakApartColliders();
  void MyBreakApartCollider(engine::GameObject* lineCollider);
  void MyHitCollider(engine::GameObject* lineCollider);
  void MyPauseParticleSystem(bool pause);

  // Lays a bar over the segment from a to b (world points in the plane z = 0): half a unit thick
  // and deep, as long as the segment, centred on it. The autoplay player's trials lay theirs so.
  static void FitBar(engine::Transform& bar, engine::Vec2 a, engine::Vec2 b);

  // Whether a stroke follows the finger.
  bool LineStarted() const { return myLineStarted; }

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool myLineStarted = false;
  engine::Fingers* subscribed_ = nullptr;
  engine::Event<engine::Finger&>::Id downId_ = 0, upId_ = 0;
};
