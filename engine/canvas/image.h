#pragma once
// A picture: a flat or procedural shape, a texture, or one of the renderer's code-drawn icons,
// filling the element's rectangle.

#include <cstdint>

#include "engine/canvas/graphic.h"
#include "engine/render/ui_icons.h"

namespace engine {

// What an image shows when its shape is Sprite: a texture region, or one of the renderer's
// code-drawn icons when icon is set.
struct Sprite {
  uint32_t texture = 0;
  Vec4 uv{0, 0, 1, 1};
  UiIcon icon = UiIcon::None;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

class Image : public Graphic {
 public:
  enum class Shape { Rect, RoundedRect, Circle, Ring, Sprite };
  Shape shape = Shape::Rect;
  float cornerRadius = 0;  // canvas units, RoundedRect
  float thickness = 0;     // canvas units, Ring
  Sprite sprite;
  // Icons only: a soft edge and drop shadow around the shape, faded with the image; alpha 0 draws
  // none.
  Color outline{0, 0, 0, 0};

  void Emit(UiDrawList& list, const GraphicContext& context) override;
};

}  // namespace engine
