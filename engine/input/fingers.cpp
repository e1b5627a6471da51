/*
 * Turns queued pointer events into per-frame finger state. RunPhase rolls the surviving fingers
 * forward, applies the new events in order and rebuilds the lists. live_ and lifted_ own the
 * fingers, while the other lists hold plain pointers into them, so Rebuild follows when a finger
 * is added or lifted.
 */
#include "engine/input/fingers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/flow/frame_clock.h"
#include "engine/platform/screen.h"

namespace engine {

Fingers::Fingers() {
  ENGINE_ASSERT(Fingers::TryCurrent() == nullptr, "Only one finger layer may run at a time.");
  Fingers::SetCurrent(this);
}

Fingers::~Fingers() {
  if (Fingers::TryCurrent() == this) Fingers::SetCurrent(nullptr);
}

Finger* Fingers::Find(int64_t id) {
  for (auto& f : live_)
    if (f->id == id) return f.get();
  return nullptr;
}

void Fingers::RunPhase(FramePhase, App& app) {
  // Last frame's lifted fingers are gone; the others start the frame where they ended the last.
  lifted_.clear();
  // Without a frame clock the fingers still work, but their age stands still.
  const float dt = FrameClock::TryCurrent() ? FrameClock::Current().DeltaTime() : 0.0f;
  for (auto& f : live_) {
    f->lastScreenPosition = f->screenPosition;
    f->down = false;
    f->age += dt;
  }
  mouse_.pressedThisFrame = mouse_.releasedThisFrame = false;

  app.RawInput().TakeAll(pending_);
  for (const RawPointerEvent& e : pending_) Apply(e);
  pending_.clear();
  Rebuild();
}

void Fingers::Apply(const RawPointerEvent& e) {
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
    Log::Warning("INPUT: DROPPED A POINTER EVENT WITHOUT A VALID POSITION");
    return;
  }
  const Screen* screen = Screen::TryCurrent();
  const Vec2 size = screen ? Vec2(screen->Width(), screen->Height()) : Vec2(1e9f);
  // Tested on the raw position, because a clamped one would always pass. A touch beginning at x =
  // -5 is refused, while a finger dragged there is held at x = 0.
  const bool inside =
      e.position.x >= 0 && e.position.y >= 0 && e.position.x <= size.x && e.position.y <= size.y;
  const Vec2 position = glm::clamp(e.position, Vec2(0), size);
  const bool isMouse = e.id == RawPointerEvent::kMouseId;
  // Followed even with no button held, when the mouse has no finger.
  if (isMouse) mouse_.position = position;

  Finger* f = Find(e.id);
  switch (e.kind) {
    case RawPointerEvent::Kind::Down: {
      if (f) {  // a second down without an up: the finger simply moves there
        f->screenPosition = position;
        return;
      }
      if (!inside) {
        Log::Warning("INPUT: IGNORED A TOUCH THAT BEGAN OUTSIDE THE SCREEN");
        return;
      }
      auto finger = std::make_unique<Finger>();
      finger->id = e.id;
      finger->isMouse = isMouse;
      finger->screenPosition = finger->lastScreenPosition = finger->startScreenPosition = position;
      finger->down = true;
      finger->order = nextOrder_++;
      Finger& added = *finger;
      live_.push_back(std::move(finger));
      if (isMouse) {
        mouse_.held = true;
        mouse_.pressedThisFrame = true;
      }
      // Before the event, so listeners already find the new finger in the lists.
      Rebuild();
      FingerDown.Invoke(added);
      return;
    }
    case RawPointerEvent::Kind::Move:
      // An id with no live finger, such as a refused touch, is ignored here and on lifting.
      if (f) f->screenPosition = position;
      return;
    case RawPointerEvent::Kind::Up:
    case RawPointerEvent::Kind::Cancel:
      if (f) Lift(*f, position, e.kind == RawPointerEvent::Kind::Cancel);
      return;
  }
}

void Fingers::Lift(Finger& f, Vec2 position, bool cancelled) {
  f.screenPosition = position;
  f.up = true;
  f.cancelled = cancelled;
  if (f.isMouse) {
    mouse_.held = false;
    mouse_.releasedThisFrame = true;
  }
  auto it = std::find_if(live_.begin(), live_.end(), [&](const auto& p) { return p.get() == &f; });
  // Moving the pointer leaves the finger at its address, so pointers to it stay valid until the
  // next RunPhase clears lifted_. A new touch with the same id gets a new finger, as Find searches
  // live_ alone.
  lifted_.push_back(std::move(*it));
  live_.erase(it);
  Rebuild();
  FingerUp.Invoke(*lifted_.back());
}

void Fingers::Rebuild() {
  onScreen_.clear();
  thisFrame_.clear();
  touches_.clear();
  for (auto& f : live_) onScreen_.push_back(f.get());
  thisFrame_ = onScreen_;
  for (auto& f : lifted_) thisFrame_.push_back(f.get());
  auto byOrder = [](const Finger* a, const Finger* b) { return a->order < b->order; };
  std::sort(onScreen_.begin(), onScreen_.end(), byOrder);
  std::sort(thisFrame_.begin(), thisFrame_.end(), byOrder);
  // Filled from the sorted list, so touches keep their touch-down order and include those lifted
  // this frame.
  for (Finger* f : thisFrame_)
    if (!f->isMouse) touches_.push_back(f);
}

}  // namespace engine
