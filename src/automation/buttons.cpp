/*
 * Judges whether a touch at a button's centre would reach it, and says why when it would not. Both
 * public calls search the scene afresh and pass each button through StateOf; the lookup by name
 * then insists on exactly one pressable match. The result holds a raw button pointer and describes
 * only the moment of the call.
 */
#include "src/automation/buttons.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

namespace automation {
namespace {

bool IsSelfOrBelow(const engine::GameObject* object, const engine::GameObject* ancestor) {
  // The walk starts at the object itself, so a hit on the button or on a child such as its label
  // counts as the button.
  for (const engine::GameObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Checks run in order and the first to fail names the obstacle, so pressable is set only after all
// pass. The centre stays (0, 0) when the button fails before its rectangle is found.
ButtonState StateOf(engine::Button& button) {
  ButtonState s;
  s.button = &button;
  engine::GameObject* object = button.Object();
  s.name = object->Name();
  s.active = object->ActiveInHierarchy();
  if (!s.active) {
    s.obstacle = "it is not active";
    return s;
  }
  if (!button.IsInteractable()) {
    s.obstacle = "it is not interactable";
    return s;
  }
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) {
    s.obstacle = "it has no rectangle on the canvas";
    return s;
  }
  const auto corners = rect->ScreenCorners();
  // Corners 0 and 2 are diagonal opposites: (100, 40) and (300, 120) give (200, 80).
  s.centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Screen& screen = engine::Screen::Current();
  if (s.centre.x < 0 || s.centre.y < 0 || s.centre.x >= float(screen.Width()) ||
      s.centre.y >= float(screen.Height())) {
    s.obstacle = "its centre lies off the screen";
    return s;
  }
  // What a finger at the centre would touch first: the button, or something drawn over it.
  engine::CanvasSystem* canvas = engine::CanvasSystem::TryCurrent();
  if (!canvas) {
    s.obstacle = "the interface takes no touches";
    return s;
  }
  const std::vector<engine::UiRaycastHit> hits = canvas->RaycastAll(s.centre);
  if (hits.empty() || !IsSelfOrBelow(hits.front().object, object)) {
    s.obstacle = hits.empty() ? "nothing at its centre catches touches"
                              : "'" + hits.front().object->Name() + "' lies over its centre";
    return s;
  }
  s.pressable = true;
  return s;
}

}  // namespace

std::vector<ButtonState> DescribeButtons(engine::Scene& scene) {
  std::vector<ButtonState> states;
  for (engine::Button* b : scene.FindObjectsOfType<engine::Button>(true))
    states.push_back(StateOf(*b));
  return states;
}

ButtonLookup FindPressableButton(engine::Scene& scene, const std::string& name) {
  ButtonLookup lookup;
  std::vector<ButtonState> named;
  for (engine::Button* b : scene.FindObjectsOfType<engine::Button>(true))
    if (b->Object()->Name() == name) named.push_back(StateOf(*b));
  if (named.empty()) {
    lookup.error = "no button named '" + name + "'";
    return lookup;
  }
  int pressable = 0;
  // Duplicate names are fine while one alone is pressable: of two namesakes, one inactive, the
  // other is returned with no error.
  for (const ButtonState& s : named)
    if (s.pressable) {
      lookup.found = s;
      ++pressable;
    }
  if (pressable == 1) return lookup;
  // With several pressable, found holds the last of them; it is cleared so that an error comes
  // with no button.
  lookup.found = {};
  if (pressable > 1)
    lookup.error = std::to_string(pressable) + " buttons named '" + name + "' can be pressed";
  else
    lookup.error = "the button '" + name + "' cannot be pressed: " + named.front().obstacle;
  return lookup;
}

}  // namespace automation
