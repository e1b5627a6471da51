#pragma once
// The autoplay player's finger: draws a stroke the way a hand does, down at one end and dragged
// to the other over several frames, then lifted; and presses buttons (down, a frame, up). Its
// touches go in through the same raw queue as the window's.

#include <deque>

#include "engine/input/finger_injector.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "src/autoplay/line_chooser.h"

namespace autoplay {

class StrokeHand {
 public:
  // Frames the drag takes: about a tenth of a second, a quick human flick.
  static constexpr int kDragFrames = 6;
  // Physics steps from the plan until the whole line stands: the drag, and the frame in which
  // the line drawer fits the last point.
  static constexpr int kStepsUntilLineStands = kDragFrames + 1;

  explicit StrokeHand(engine::FingerInjector& fingers) : fingers_(fingers) {}

  // Queues a stroke between two world points, seen through camera.
  void Draw(const Stroke& stroke, const engine::Camera& camera);
  // Queues a press at a pixel position.
  void Press(engine::Vec2 pixels);
  bool Busy() const { return !touches_.empty(); }
  // Gives the next touch, one a frame.
  void Frame();

 private:
  struct Touch {
    enum Kind { Down, Move, Up } kind;
    int64_t id;
    engine::Vec2 at;
  };
  engine::FingerInjector& fingers_;
  std::deque<Touch> touches_;
};

}  // namespace autoplay
