#pragma once
// A copy of the court's solid parts in a physics world of its own, where the autoplay player
// tries a line before it draws one. Every shape is copied from the game's own colliders as they
// stand (sizes, materials, layers, world poses), and the trial ball from the game's ball, so a
// trial bounces the way the game will; nothing here knows a size of its own.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "src/scene/game_scene.h"

namespace autoplay {

// The ball as a player sees it: where it is, how it moves and spins, in world units.
struct BallState {
  engine::Vec3 position{0};
  engine::Vec3 velocity{0};
  engine::Vec3 angularVelocity{0};
};

// What one trial of a line came to.
struct Trial {
  bool scored = false;  // down through the hoop, bottom sensor first, as the game counts it
  bool swish = false;   // scored without touching rim or backboard
  bool hitBar = false;  // the ball met the line
  int steps = 0;        // physics steps played
  int worldSteps = 0;   // of them, those the physics world ran; in the rest the ball flew clear
  // Nearest the ball's centre came to the hoop's centre while falling at or below its height.
  float closest = 1e9f;
};

class ScratchCourt {
 public:
  explicit ScratchCourt(const game_scene::GameScene& game);
  ~ScratchCourt();
  ScratchCourt(const ScratchCourt&) = delete;
  ScratchCourt& operator=(const ScratchCourt&) = delete;

  // Takes the hoop's and the walls' places and the world's gravity as they stand now.
  void Sync();

  // Plays the ball on from state: the bar from a to b (world points) takes part from step
  // barFromStep on; the trial ends when the ball scores or lands, when it falls below everything
  // that could send it back up, or after maxSteps. While the ball is clear of every part, it flies
  // by the same arithmetic the physics gives a body that touches nothing, without the world.
  Trial Play(const BallState& state, engine::Vec2 a, engine::Vec2 b, int barFromStep, int maxSteps);

  // The hoop's centre and the court's surface height, in world units.
  engine::Vec3 HoopCentre() const;
  float CourtTop() const;
  float BallRadius() const { return ballRadius_; }
  // The inner faces of the side walls, in world x.
  float LeftWallFace() const;
  float RightWallFace() const;
  // How much of its speed across a surface the ball keeps when it bounces off the line, and the
  // friction between the two.
  float Bounciness() const;
  float BarFriction() const;
  // Half the drawn bar's width in the view's plane.
  float BarHalfWidth() const { return barHalfWidth_; }
  engine::Vec3 Gravity() const { return world_.Gravity(); }

 private:
  struct Watch;
  // A sphere around all of a part's shapes, in world units.
  struct Bound {
    engine::Vec3 centre{0};
    float radius = 0;
  };
  // Nothing within reach of a ball centred at p this step: no wall, no hoop part, no bar.
  bool Clear(engine::Vec3 p, float reach, bool barThere, engine::Vec2 a, engine::Vec2 b) const;
  const game_scene::GameScene& game_;
  engine::Scene scene_;
  engine::PhysicsWorld world_;
  struct Mirror {
    const engine::GameObject* source;
    engine::GameObject* copy;
  };
  std::vector<Mirror> mirrors_;
  engine::GameObject* ball_ = nullptr;
  engine::GameObject* sensors_ = nullptr;
  engine::GameObject* bar_ = nullptr;
  engine::Collider* barCollider_ = nullptr;
  Watch* watch_ = nullptr;
  float ballRadius_ = 0;
  float ballReach_ = 0;  // from the ball's centre to the far side of its shape or its sensors
  float spinKept_ = 1;   // of the ball's spin after a step in the air
  float barHalfWidth_ = 0;
  float barReach_ = 0;         // from the bar's axis to its farthest corner
  std::vector<Bound> bounds_;  // the hoop's parts, where Sync put them
  float lowestPart_ = 0;       // the lowest point of any of them
  std::vector<engine::Collider*> colliders_;
};

}  // namespace autoplay
