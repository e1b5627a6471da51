#include "engine/canvas/graphic.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/game_object.h"

namespace engine {

RectTransform* Graphic::Rect() const {
  return Object()->GetComponent<RectTransform>();
}

Color Graphic::FinalColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
