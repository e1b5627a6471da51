#pragma once
// A window into a render layer: the renderer draws that layer's 3D objects (ball models on the
// interface) into this element's rectangle, at this point of the interface's order.

#include "engine/canvas/graphic.h"

namespace engine {

class LayerView : public Graphic {
 public:
  LayerView() { raycastTarget = false; }
  int renderLayer = 0;
  void Emit(UiDrawList& list, const GraphicContext& context) override;
};

}  // namespace engine
