/*
 * Keeps one selection per scene by clearing the others before marking itself.
 */
#include "engine/input/finger_selectable.h"

#include "engine/scene/scene.h"

namespace engine {

void FingerSelectable::Select(Finger* finger) {
  for (FingerSelectable* other : GetScene().FindObjectsOfType<FingerSelectable>())
    if (other != this) other->Deselect();
  // Selecting again still clears the others but notifies nobody.
  if (isSelected_) return;
  isSelected_ = true;
  Selected.Invoke(finger);
}

void FingerSelectable::Deselect() {
  if (!isSelected_) return;
  isSelected_ = false;
  Deselected.Invoke();
}

}  // namespace engine
