#pragma once
// On the court floor's trigger: a ball whose own collider enters it has landed. A ball's sensors
// sit two levels below it, so they are not mistaken for a landing.

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

class HitCourt : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
