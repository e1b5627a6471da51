#pragma once
// One finger on the screen: a touch, or the mouse while its button is held.

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

struct Finger {
  int64_t id = 0;  // the raw pointer id; the mouse is RawPointerEvent::kMouseId
  bool isMouse = false;
  Vec2 screenPosition{0, 0};       // pixels from the bottom-left corner, inside the screen
  Vec2 lastScreenPosition{0, 0};   // where it was at the end of the previous frame
  Vec2 startScreenPosition{0, 0};  // where it touched down
  bool down = false;               // touched down this frame
  bool up = false;                 // lifted this frame (it is still listed for this one frame)
  bool cancelled = false;          // lifted by the system (a call, a gesture), not by the player
  float age = 0;                   // seconds since it touched down
  uint64_t order = 0;              // increases with every touch-down: the order the fingers touched

  Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace engine
