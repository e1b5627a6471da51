#pragma once
// Scripted fingers for tests and the autoplay player. They go through the same raw queue as the
// window's events, so they are applied on the next frame boundary exactly like real touches.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/platform/raw_input.h"

namespace engine {

class FingerInjector {
 public:
  explicit FingerInjector(RawInputQueue& queue) : queue_(&queue) {}

  void Down(int64_t id, Vec2 position) { Push(RawPointerEvent::Kind::Down, id, position); }
  void Move(int64_t id, Vec2 position) { Push(RawPointerEvent::Kind::Move, id, position); }
  void Up(int64_t id, Vec2 position) { Push(RawPointerEvent::Kind::Up, id, position); }
  void Cancel(int64_t id, Vec2 position) { Push(RawPointerEvent::Kind::Cancel, id, position); }

  void MouseDown(Vec2 position) { Down(RawPointerEvent::kMouseId, position); }
  void MouseUp(Vec2 position) { Up(RawPointerEvent::kMouseId, position); }

 private:
  void Push(RawPointerEvent::Kind kind, int64_t id, Vec2 position) {
    queue_->Push({kind, id, position});
  }
  RawInputQueue* queue_;
};

}  // namespace engine
