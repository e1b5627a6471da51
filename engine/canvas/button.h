#pragma once
// A button: clicked by a press and release on it. While pressed its graphic is tinted darker;
// a button that cannot be used (not interactable, disabled, or under a fade group that is not
// interactable) is tinted grey and ignores presses.

#include "engine/canvas/click_event.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

namespace engine {

class CloneMap;

class Button : public Component, public PressHandler, public ClickHandler {
 public:
  bool interactable = true;
  // Tinted for the pressed and unusable looks; the graphic on the same object when not set.
  Graphic* targetGraphic = nullptr;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  ClickEvent onClick;

  // Interactable, active and enabled, and not under a group that forbids interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnCreate() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace engine
