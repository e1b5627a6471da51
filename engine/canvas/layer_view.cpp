/*
 * Adds a render layer's window to the draw list as an upright pixel rectangle.
 */
#include "engine/canvas/layer_view.h"

#include "engine/canvas/rect_transform.h"

namespace engine {

void LayerView::Emit(UiDrawList& list, const GraphicContext& context) {
  if (!context.rect) return;
  Vec2 c[4];
  ScreenCorners(context.toScreen, *context.rect, c);
  UiLayerView v;
  v.renderLayer = renderLayer;
  // Taking extremes of all four corners keeps min below max when the element is rotated or
  // mirrored.
  v.min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  v.max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  list.Add(v);
}

}  // namespace engine
