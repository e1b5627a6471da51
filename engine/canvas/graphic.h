#pragma once
// The base of everything the canvas draws: a colour (with alpha), whether it catches touches, and
// what it adds to the frame's draw list. The final colour is colour × tint (buttons tint their
// graphic for the pressed look) with the alpha of the enclosing fade groups multiplied in.

#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

struct GraphicContext {
  float alpha = 1;  // product of the enclosing fade groups' alphas
  float scale = 1;  // pixels per local unit of the element (canvas scale × object scales)
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Whether the interface ray cast can hit it: a touch on it is caught and does not reach what
  // lies behind.
  bool raycastTarget = true;

  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  RectTransform* Rect() const;
  Color FinalColor(float groupAlpha) const;

  // Appends this graphic, laid out already, to the list.
  virtual void Emit(UiDrawList& list, const GraphicContext& context) = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine
