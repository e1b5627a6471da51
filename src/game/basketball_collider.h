#pragma once
// On every ball: turns its solid contacts into the game's events (bounce, rim and net sounds, the
// swish lost on rim and backboard, line hits). Only the start of a contact counts.

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

class MyBasketball;

class BasketballCollider : public engine::Component {
 public:
  void Start() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  MyBasketball* myBasketBall = nullptr;
};
