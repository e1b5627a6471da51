#include "src/looks/hand_icon.h"

#include "engine/render/icon_shapes.h"

namespace looks {

engine::UiIcon HandOutlineIcon() {
  // The rim, in the icon's square of 2 units: about a twentieth of the hand's height.
  constexpr float kRim = 0.09f;
  static const engine::UiIcon icon = engine::RegisterIcon("HandOutline", [](float x, float y) {
    return engine::icons::Distance(engine::UiIcon::HandPointer, x, y) - kRim;
  });
  return icon;
}

}  // namespace looks
