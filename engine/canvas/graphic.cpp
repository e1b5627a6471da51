/*
 * Gives the graphics their shared geometry and colour arithmetic.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/game_object.h"

namespace engine {

RectTransform* Graphic::Rect() const {
  return Object()->GetComponent<RectTransform>();
}

void ScreenCorners(const Mat4& m, const UiRect& r, Vec2 out[4]) {
  const Vec2 local[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
  // The w of 1 lets the matrix's translation apply; each corner is transformed, so rotation
  // survives.
  for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(local[i], 0, 1));
}

Color Graphic::FinalColor(float groupAlpha) const {
  // Group alpha scales only the alpha channel, so fading never darkens the colour.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
