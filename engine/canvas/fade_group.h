#pragma once
// A fade group: the alpha of everything below it (multiplied through nested groups), whether the
// controls below it can be used, and whether its graphics catch touches at all. A group that is
// not interactable still catches touches, so they do not fall through to what lies behind it.

#include "engine/scene/component.h"

namespace engine {

class GameObject;

class FadeGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on the object and its parents.
  static float EffectiveAlpha(const GameObject* object);
  // False when any enabled group on the object or its parents is not interactable.
  static bool AllowsInteraction(const GameObject* object);
  // False when any enabled group on the object or its parents lets touches through.
  static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace engine
