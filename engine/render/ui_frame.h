#pragma once
// Where the interface canvas hands its draw list to the renderer. The canvas clears and fills
// list after the every-frame updates (AfterUpdate or LateUpdate); the window draws it in its Draw
// phase over the 3D scene. Whoever runs the app (main, the test harness) owns one.

#include "engine/platform/service.h"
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
