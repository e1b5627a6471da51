/*
 * Keeps a list of timed calls and runs the due ones from Tick. Cancelling only marks an entry, so
 * it can be done from inside a running call; the outermost Tick erases marked entries at its end.
 */
#include "engine/flow/invoker.h"

#include <algorithm>

#include "engine/base/assert.h"
#include "engine/scene/component.h"

namespace engine {

Invoker::Id Invoker::Invoke(Component* owner, std::function<void()> fn, float delay) {
  // hasOwner is stored apart from the handle, so an entry whose owner is gone can be told from one
  // that never had any.
  entries_.push_back(std::make_unique<Entry>(
      Entry{++lastId_, owner, owner != nullptr, std::move(fn), double(delay), 0.0f, frame_}));
  return lastId_;
}

Invoker::Id Invoker::InvokeRepeating(Component* owner, std::function<void()> fn, float delay,
                                     float rate) {
  ENGINE_ASSERT(rate > 0, "InvokeRepeating needs a rate above zero, or it would never stop.");
  entries_.push_back(std::make_unique<Entry>(
      Entry{++lastId_, owner, owner != nullptr, std::move(fn), double(delay), rate, frame_}));
  return lastId_;
}

void Invoker::Cancel(Id id) {
  for (auto& e : entries_)
    if (e->id == id) e->cancelled = true;
}

void Invoker::CancelAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->hasOwner && e->owner.Get() == owner) e->cancelled = true;
}

bool Invoker::IsPending(Id id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->cancelled; });
}

void Invoker::Tick(float dt) {
  ++depth_;
  // Calls added during the pass lie beyond this count and wait for a later Tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->cancelled) continue;
    if (e->hasOwner && (!e->owner || e->owner->IsDestroyed())) {
      e->cancelled = true;
      continue;
    }
    if (e->frame < frame_) e->remaining -= dt;
    // A repeating call catches up on every tick the frame's time covers, so its count follows
    // time, not the frame rate. It stops as soon as a call cancels it or destroys its owner.
    while (e->remaining <= 1e-6 && !e->cancelled) {
      // Rescheduled before the call. With 0.05 remaining, rate 0.1 and dt 0.25, remaining goes
      // from -0.2 to -0.1, 0 and 0.1, making three calls.
      if (e->rate > 0)
        e->remaining += e->rate;
      else
        e->cancelled = true;
      e->fn();
      if (e->hasOwner && (!e->owner || e->owner->IsDestroyed())) e->cancelled = true;
    }
  }
  --depth_;
  // A nested Tick must not erase, because the outer one still holds an entry and an index.
  if (depth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

size_t Invoker::Pending() const {
  size_t n = 0;
  for (const auto& e : entries_)
    if (!e->cancelled) ++n;
  return n;
}

}  // namespace engine
