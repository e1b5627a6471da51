#pragma once
// What the event system tells interface components about a pointer (a finger or the mouse).
// A component takes part by deriving from the handler interfaces it needs; the event system calls
// every active, enabled component of the target object that implements them.

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

struct Finger;
class GameObject;

struct PointerEventData {
  int64_t pointerId = 0;
  Finger* finger = nullptr;  // valid during the call only
  Vec2 position{0, 0};       // pixels from the bottom-left corner
  Vec2 pressPosition{0, 0};
  Vec2 delta{0, 0};  // pixels since the previous event of this pointer
  bool dragging = false;
  GameObject* pressTarget = nullptr;
};

// Pressed down on the object, and the press ending (released, or taken over by a drag).
class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Pressed and released on the same object without dragging.
class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Dragging: a pointer that went down on or under the object and moved past the drag threshold.
// The first call comes at the press, before any drag is certain.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) { (void)data; }
  virtual void OnBeginDrag(PointerEventData& data) { (void)data; }
  virtual void OnDrag(PointerEventData& data) { (void)data; }
  virtual void OnEndDrag(PointerEventData& data) { (void)data; }
};

}  // namespace engine
