#pragma once
// On the hoop's trigger under the rim: hands a ball sensor's entry to the ball's basket detection.
// Only the sensors count: the ball is found two levels above the collider that entered.

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

class BasketCollider : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
