#pragma once
// The interface's buttons as a script sees them: found by object name, pressable or not, and
// where a finger has to go to press one.

#include <string>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/math/math.h"
#include "engine/scene/scene.h"

namespace automation {

struct ButtonState {
  engine::Button* button = nullptr;
  std::string name;
  bool active = false;        // active in the hierarchy
  bool pressable = false;     // a finger at its centre would reach it
  engine::Vec2 centre{0, 0};  // pixels from the bottom-left corner
  // Why it cannot be pressed, for messages; empty when it can.
  std::string obstacle;
};

// Every button of the scene, inactive ones included, in hierarchy order.
std::vector<ButtonState> DescribeButtons(engine::Scene& scene);

// The one pressable button with this object name, or an explanation of why there is none.
struct ButtonLookup {
  ButtonState found;
  std::string error;
};
ButtonLookup FindPressableButton(engine::Scene& scene, const std::string& name);

}  // namespace automation
