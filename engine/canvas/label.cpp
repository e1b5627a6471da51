#include "engine/canvas/label.h"

#include "engine/canvas/rect_transform.h"

namespace engine {

void Label::Emit(UiDrawList& list, const GraphicContext& context) {
  RectTransform* rt = Rect();
  if (!rt || text.empty()) return;
  UiText t;
  t.text = text;
  ScreenCorners(context.toScreen, rt->Rect(), t.corners);
  t.size = rt->Rect().size * context.scale;
  t.pixelSize = fontSize * context.scale;
  t.color = FinalColor(context.alpha);
  t.align = align;
  t.verticalAlign = verticalAlign;
  t.wrap = wrap;
  t.bold = bold;
  list.Add(std::move(t));
}

}  // namespace engine
