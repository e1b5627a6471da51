#pragma once
// The selection component: an object that a finger can select, with notifications when it is
// selected and deselected. The interface's event system selects it when its object is tapped
// (and deselects the others); code may select and deselect it directly.

#include "engine/flow/event.h"
#include "engine/input/finger.h"
#include "engine/scene/component.h"

namespace engine {

class FingerSelectable : public Component {
 public:
  // The finger that selected it, or none when code did.
  Event<Finger*> Selected;
  Event<> Deselected;

  bool IsSelected() const { return isSelected_; }
  // Selecting deselects every other selected object of the scene: one selection at a time.
  void Select(Finger* finger = nullptr);
  void Deselect();

  FingerSelectable() = default;
  // Listeners belong to the original; a copy starts unselected and without them.
  FingerSelectable(const FingerSelectable& other) : Component(other) {}

  void OnDisable() override { Deselect(); }

 private:
  bool isSelected_ = false;
};

}  // namespace engine
