#pragma once
// The collectable gem: offered in about half of the rounds; whatever enters its trigger while it
// is offered adds one gem to the player record, once, and plays its burst.

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MyGem : public engine::Component {
 public:
  engine::ParticleSystem* myParticleSystem = nullptr;  // the collect burst
  engine::GameObject* myGem = nullptr;                 // the visible gem
  bool myEnabled = false;

  void MyEnable(bool enable);

  void OnTriggerEnter(engine::Collider& other) override;
  void RemapReferences(const engine::CloneMap& map) override;
};
