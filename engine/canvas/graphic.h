#pragma once
// The base of everything the canvas draws: a colour (with alpha), whether it catches touches, and
// what it adds to the frame's draw list. The final colour is colour × tint (buttons tint their
// graphic for the pressed look) with the alpha of the enclosing fade groups multiplied in.

#include "engine/canvas/rect_transform.h"
#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace engine {

struct GraphicContext {
  float alpha = 1;   // product of the enclosing fade groups' alphas
  float scale = 1;   // pixels per local unit of the element (canvas scale × object scales)
  Mat4 toScreen{1};  // the element's own space to pixels, laid out this pass
  // The element's rectangle, laid out this pass; none when its object has no RectTransform, and
  // then there is nothing to draw.
  const UiRect* rect = nullptr;
};

// The rectangle's corners in pixels: bottom-left, bottom-right, top-right, top-left.
void ScreenCorners(const Mat4& toScreen, const UiRect& rect, Vec2 out[4]);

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
