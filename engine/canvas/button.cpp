/*
 * Turns pointer events into a pressed state, a tint and an onClick call. Handlers that change the
 * state call ApplyTint, and LateUpdate repeats it, so edits to the public fields or to a fade
 * group show without any notification.
 */
#include "engine/canvas/button.h"

#include "engine/canvas/fade_group.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && FadeGroup::AllowsInteraction(Object());
}

void Button::OnCreate() {
  if (!targetGraphic) targetGraphic = Object()->GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::LateUpdate() {
  ApplyTint();
}

void Button::RemapReferences(const CloneMap& map) {
  map.Remap(targetGraphic);
}

void Button::ApplyTint() {
  if (!targetGraphic) return;
  const bool usable = interactable && FadeGroup::AllowsInteraction(Object());
  targetGraphic->SetTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked again here, since the button may have become unusable between press and click.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
