#pragma once
// A text label laid out by its box: the renderer aligns and wraps the text inside it. The font
// size is in canvas units, so text scales with the canvas (and with the element's own scale).

#include <string>

#include "engine/canvas/graphic.h"

namespace engine {

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }  // text on a control should not steal its touches
  std::string text;
  float fontSize = 40;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = true;
  bool bold = false;
  // Titles and numbers: the display face, which is heavy of its own (bold does not apply).
  bool display = false;
  // A soft edge and drop shadow around the glyphs, faded with the label; alpha 0 draws none.
  Color outline{0, 0, 0, 0};

  void Emit(UiDrawList& list, const GraphicContext& context) override;
};

}  // namespace engine
