#pragma once
// Where the interface canvas hands its draw list to the renderer. The canvas clears and fills
// list after the every-frame updates (AfterUpdate or LateUpdate); the window draws it in its Draw
// phase over the 3D scene. Whoever runs the app (main, the test harness) owns one.
//
// How the renderer reads the list: quads and glyphs in pixels from the bottom-left; UiShape::Icon
// takes an engine::UiIcon (ui_icons.h) in iconId; UiShape::Texture takes Texture::Id(), with uv
// v growing up the picture. A UiLayerView draws the objects of its render layer in screen
// pixels: an object's world x, y are pixels from the bottom-left, lower z is nearer, and the
// drawing is clipped to the view's rectangle (so a ball model placed under the canvas at its
// page's pixel position shows there).

#include "engine/base/service.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class UiFrame : public Service<UiFrame> {
 public:
  UiFrame() { SetCurrent(this); }
  ~UiFrame() {
    if (TryCurrent() == this) SetCurrent(nullptr);
  }
  UiFrame(const UiFrame&) = delete;
  UiFrame& operator=(const UiFrame&) = delete;

  UiDrawList list;
};

}  // namespace engine
