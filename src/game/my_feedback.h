#pragma once
// How the game answers the player beyond the rules: the points rising from the hoop and the score
// label's bump on a basket, the swish's big burst, flash and whoosh, the gem flying to the counter
// (which pulses when it lands), the low note and camera nudge of a miss, and the unlock's
// celebration. Nothing here changes a rule: the game loop reports what happened and this only
// shows and sounds it.
//
// Every piece is made with the scene and reused, and every motion is a tween of the engine's (or
// the camera nudge, a few sums a frame): an effect in play allocates nothing.

#include <array>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MyUiBurst;
namespace engine {
class FadeGroup;
}

class MyFeedback : public engine::Component {
 public:
  // Seconds of each effect, for the scene and the tests.
  static constexpr float kPopupSeconds = 0.9f;
  static constexpr float kBumpSeconds = 0.28f;
  static constexpr float kGemFlightSeconds = 0.55f;
  static constexpr float kNudgeSeconds = 0.4f;
  static constexpr int kPopups = 3;

  engine::Camera* myCamera = nullptr;
  // The full-screen element the popups and the flyer are placed in: anchored at its lower left,
  // in canvas units, so a screen point divided by the canvas scale is their place.
  engine::RectTransform* myLayer = nullptr;
  // The hoop assembly: where the points rise from.
  engine::GameObject* myHoop = nullptr;
  // The running score's label: bumps on every basket.
  engine::Label* myScoreText = nullptr;
  // One "+1" / "+2": an element of myLayer anchored at its lower left, faded as a whole, with
  // its text and the text's shadow.
  struct MyPointPopup {
    engine::FadeGroup* group = nullptr;
    engine::Label* text = nullptr;
    engine::Label* shadow = nullptr;
  };
  // Used in turn, so baskets in quick succession each get their own.
  std::array<MyPointPopup, kPopups> myPointPopups{};
  // The gem counter: its icon is where the flyer lands, its pill what pulses.
  engine::RectTransform* myGemTarget = nullptr;
  engine::GameObject* myGemCounter = nullptr;
  engine::Image* myGemFlyer = nullptr;  // a child of myLayer, anchored at its lower left
  // The swish's extras, on the hoop: a wider, longer burst and one bright flash at the rim.
  engine::ParticleSystem* mySwishBurst = nullptr;
  engine::ParticleSystem* myHoopFlash = nullptr;
  // The chooser's celebration over the page just unlocked.
  MyUiBurst* myUnlockBurst = nullptr;
  // World units of the miss nudge's first swing.
  float myNudgeAmount = 0.35f;

  // A basket of this many points (a swish is worth 2).
  void MyOnBasket(int points, bool swish);
  // A gem collected where it stood (world position).
  void MyOnGem(const engine::Vec3& gemPosition);
  // The ball landed without scoring: the game is over.
  void MyOnMiss();
  // A ball option was just bought.
  void MyOnUnlock();

  // The nudge's offset of the camera this frame (zero when none runs), for the tests.
  engine::Vec3 NudgeOffset() const { return nudgeOffset_; }
  bool Nudging() const { return nudgeTime_ >= 0; }

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Canvas units of a world point on the screen, in myLayer's space from its lower left.
  engine::Vec2 CanvasPointOf(const engine::Vec3& world) const;
  engine::Vec2 CanvasPointOf(engine::RectTransform& rect) const;
  // Swells the object's scale to 1 + amount and back over the given seconds.
  static void Bump(engine::GameObject& object, float amount, float seconds);

  int nextPopup_ = 0;
  float nudgeTime_ = -1;  // seconds into the nudge; below zero when none runs
  engine::Vec3 nudgeOffset_{0, 0, 0};
};
