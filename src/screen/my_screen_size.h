#pragma once
// How wide and high the main camera's view is, in world units, at the distance of an object.
// Keeps nothing between calls, so answers follow every change of screen shape at once.

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "src/core/my_singleton.h"

class MyScreenSize : public MySingleton<MyScreenSize> {
 public:
  engine::Camera* myCamera = nullptr;

  float MyScreenHeight(const engine::GameObject* targetObject) const;
  float MyScreenWidth(const engine::GameObject* targetObject) const;

  void OnCreate() override;
};
