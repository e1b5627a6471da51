/*
 * Packs a label's text, box and style into one draw list entry in pixels.
 */
#include "engine/canvas/label.h"

#include "engine/canvas/rect_transform.h"

namespace engine {

void Label::Emit(UiDrawList& list, const GraphicContext& context) {
  // Empty text adds no entry.
  if (!context.rect || text.empty()) return;
  UiText t;
  t.text = text;
  ScreenCorners(context.toScreen, *context.rect, t.corners);
  t.size = context.rect->size * context.scale;
  t.pixelSize = fontSize * context.scale;
  t.color = FinalColor(context.alpha);
  t.align = align;
  t.verticalAlign = verticalAlign;
  t.wrap = wrap;
  t.bold = bold;
  t.display = display;
  t.outline = outline;
  // Must follow the colour, whose alpha already includes tint and groups, so the outline fades
  // with the glyphs.
  t.outline.a *= t.color.a;
  list.Add(std::move(t));
}

}  // namespace engine
