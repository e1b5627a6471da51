#pragma once
// Pointer events as the window receives them, before the finger layer makes fingers of them.
// The window (or a test, or the autoplay player) pushes; the finger layer drains them once per
// frame while the app takes in its events, so every input enters on a frame boundary.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/service.h"
#include "engine/math/math.h"

namespace engine {

struct RawPointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind;
  int64_t id;     // a touch finger's id; the mouse is kMouseId
  Vec2 position;  // pixels from the bottom-left corner; may lie outside the screen
  static constexpr int64_t kMouseId = -1;
};

class RawInputQueue : public Service<RawInputQueue> {
 public:
  void Push(const RawPointerEvent& e) { events_.push_back(e); }
  // Hands over what was pushed since the last call, oldest first.
  void TakeAll(std::vector<RawPointerEvent>& out) {
    out.swap(events_);
    events_.clear();
    if (observer_ && !out.empty()) observer_(out);
  }
  // Sees every batch as it is taken in, whoever pushed it (a recording of the input).
  using Observer = std::function<void(const std::vector<RawPointerEvent>&)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  std::vector<RawPointerEvent> events_;
  Observer observer_;
};

}  // namespace engine
