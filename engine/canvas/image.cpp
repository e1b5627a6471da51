/*
 * Turns an image into one quad in pixels, with its shape, colour and picture, and appends it to
 * the draw list.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/rect_transform.h"

namespace engine {

void Image::Emit(UiDrawList& list, const GraphicContext& context) {
  if (!context.rect) return;
  UiQuad q;
  ScreenCorners(context.toScreen, *context.rect, q.corners);
  // Lengths are scaled here because only the corners go through the matrix: 100 units at scale 1.5
  // become 150 pixels.
  q.size = context.rect->size * context.scale;
  q.color = FinalColor(context.alpha);
  q.cornerRadius = cornerRadius * context.scale;
  q.thickness = thickness * context.scale;
  switch (shape) {
    case Shape::Rect:
      q.shape = UiShape::Rect;
      break;
    case Shape::RoundedRect:
      q.shape = UiShape::RoundedRect;
      break;
    case Shape::Circle:
      q.shape = UiShape::Circle;
      break;
    case Shape::Ring:
      q.shape = UiShape::Ring;
      break;
    case Shape::Sprite:
      // The icon is tested first, so a sprite with both an icon and a texture shows the icon.
      if (sprite.icon != UiIcon::None) {
        q.shape = UiShape::Icon;
        q.iconId = uint16_t(sprite.icon);
        q.outline = outline;
        // The quad's alpha already holds tint and groups: outline 0.8 on 0.5 gives 0.4.
        q.outline.a *= q.color.a;
      } else if (sprite.texture != 0) {
        q.shape = UiShape::Texture;
        q.texture = sprite.texture;
        q.uv = sprite.uv;
      } else {
        q.shape = UiShape::Rect;  // an empty sprite shows the plain colour, as a blank picture
      }
      break;
  }
  list.Add(q);
}

}  // namespace engine
