/*
 * Turns strokes and button presses into a queue of finger events, which Frame hands to the
 * injector one per call. Draw and Press only append, so a gesture queued while another is pending
 * starts after that one has been lifted.
 */
#include "src/autoplay/stroke_hand.h"

namespace autoplay {
namespace {
// Touch ids of the player's hand; the mouse and the scripts' finger have their own.
constexpr int64_t kDrawingFinger = 11;
constexpr int64_t kPressingFinger = 12;

engine::Vec2 Pixels(const engine::Camera& camera, engine::Vec2 world) {
  const engine::Vec3 p = camera.WorldToScreenPoint({world.x, world.y, 0});
  return {p.x, p.y};
}
}  // namespace

void StrokeHand::Draw(const Stroke& stroke, const engine::Camera& camera) {
  const engine::Vec2 from = Pixels(camera, stroke.from), to = Pixels(camera, stroke.to);
  touches_.push_back({Touch::Down, kDrawingFinger, from});
  // Starting at 1 avoids repeating the Down point. With 6 frames the moves land at 1/6, 2/6 and so
  // on to 6/6, so the finger is already at the end before Up.
  for (int i = 1; i <= kDragFrames; ++i)
    touches_.push_back(
        {Touch::Move, kDrawingFinger, from + (to - from) * (float(i) / kDragFrames)});
  touches_.push_back({Touch::Up, kDrawingFinger, to});
}

void StrokeHand::Press(engine::Vec2 pixels) {
  touches_.push_back({Touch::Down, kPressingFinger, pixels});
  touches_.push_back({Touch::Up, kPressingFinger, pixels});
}

void StrokeHand::Frame() {
  if (touches_.empty()) return;
  const Touch t = touches_.front();
  touches_.pop_front();
  switch (t.kind) {
    case Touch::Down:
      fingers_.Down(t.id, t.at);
      break;
    case Touch::Move:
      fingers_.Move(t.id, t.at);
      break;
    case Touch::Up:
      fingers_.Up(t.id, t.at);
      break;
  }
}

}  // namespace autoplay
