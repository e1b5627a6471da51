#pragma once
// The finger layer. Each frame, while the app takes in its events, it drains the raw pointer
// queue: touches become fingers, and so does the mouse while its button is held. It raises
// finger-down and finger-up as they happen and keeps the list of fingers on the screen in the
// order they touched (the last is the newest), plus per-frame touch and mouse-button states.
//
// Positions are clamped into the screen, so a touch that strays outside the window stays a
// finger at the edge; a finger that touches down outside it, or an event with a position that is
// not a number, is dropped with a warning.

#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/flow/event.h"
#include "engine/input/finger.h"
#include "engine/platform/app.h"
#include "engine/platform/raw_input.h"

namespace engine {

// The state of the primary mouse button this frame.
struct MouseState {
  Vec2 position{0, 0};
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Fingers : public Service<Fingers>, public AppSystem {
 public:
  Fingers();
  ~Fingers() override;
  Fingers(const Fingers&) = delete;
  Fingers& operator=(const Fingers&) = delete;

  // Raised while the frame's events are taken in, in the order they arrived.
  Event<Finger&> FingerDown;
  Event<Finger&> FingerUp;

  // The fingers on the screen, oldest touch first. Fingers lifted this frame are left out.
  const std::vector<Finger*>& OnScreen() const { return onScreen_; }
  // The newest finger on the screen, or none.
  Finger* Newest() const { return onScreen_.empty() ? nullptr : onScreen_.back(); }
  // Every finger of this frame, oldest touch first: those on the screen and those lifted this
  // frame (which read up). This is what the interface's event system walks.
  const std::vector<Finger*>& ThisFrame() const { return thisFrame_; }
  // Touches only (no mouse), as the per-frame touch state: lifted ones stay for their last frame.
  const std::vector<Finger*>& Touches() const { return touches_; }
  const MouseState& Mouse() const { return mouse_; }

  // Takes in the frame's raw input.
  FramePhases Phases() const override { return {FramePhase::Input}; }
  void RunPhase(FramePhase phase, App& app) override;

 private:
  Finger* Find(int64_t id);
  void Apply(const RawPointerEvent& e);
  void Lift(Finger& f, Vec2 position, bool cancelled);
  void Rebuild();

  std::vector<std::unique_ptr<Finger>> live_;    // on the screen
  std::vector<std::unique_ptr<Finger>> lifted_;  // lifted this frame
  std::vector<Finger*> onScreen_, thisFrame_, touches_;
  std::vector<RawPointerEvent> pending_;
  MouseState mouse_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
