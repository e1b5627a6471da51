#include "engine/flow/routine.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  Log::Error("ROUTINE FAILED WITH AN EXCEPTION");
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

bool RoutineRunner::OwnerGone(const Entry& e) const {
  if (!e.hasOwner) return false;
  const Component* owner = e.owner.Get();
  return !owner || owner->IsDestroyed();
}

bool RoutineRunner::Resume(Entry& e) {
  e.handle.promise().wait = WaitKind::None;
  ++depth_;
  e.handle.resume();
  --depth_;
  if (e.handle.done()) return false;
  e.waited = 0;
  e.armedFrame = frame_;
  return true;
}

void RoutineRunner::Start(Component* owner, Routine routine) {
  Entry e;
  e.handle = routine.Release();
  if (!e.handle) return;
  e.hasOwner = owner != nullptr;
  e.owner = owner;
  if (!Resume(e)) {
    e.handle.destroy();
    return;
  }
  entries_.push_back(e);
}

void RoutineRunner::Tick(float dt) {
  // By index and up to the current size: routines started during the pass already ran their
  // first step, and a resumed routine may start others (which grows the list).
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].done) continue;
    if (OwnerGone(entries_[i])) {
      entries_[i].done = true;
      continue;
    }
    Entry e = entries_[i];
    const WaitKind kind = e.handle.promise().wait;
    bool due = false;
    if (kind == WaitKind::Seconds) {
      if (e.armedFrame < frame_) e.waited += dt;
      // A small tolerance, so 0.1 s waited out in five 0.02 s frames is due in the fifth.
      due = e.waited + 1e-6 >= e.handle.promise().seconds;
      entries_[i].waited = e.waited;
    } else if (kind == WaitKind::Frame) {
      due = e.armedFrame < frame_;
    }
    if (!due) continue;
    const bool keep = Resume(e);
    entries_[i] = e;  // the list may have grown and moved during the resume
    entries_[i].done = !keep;
  }
  Compact();
}

void RoutineRunner::TickEndOfFrame() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].done || entries_[i].handle.promise().wait != WaitKind::EndOfFrame) continue;
    if (OwnerGone(entries_[i])) {
      entries_[i].done = true;
      continue;
    }
    Entry e = entries_[i];
    const bool keep = Resume(e);
    entries_[i] = e;
    entries_[i].done = !keep;
  }
  Compact();
}

void RoutineRunner::Compact() {
  if (depth_ > 0) return;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.done) return false;
    e.handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

size_t RoutineRunner::Running() const {
  return size_t(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

// Defined here rather than beside the rest of Component, so the scene layer needs nothing of the
// flow layer above it.
void Component::StartRoutine(Routine routine) {
  RoutineRunner::Current().Start(this, std::move(routine));
}

}  // namespace engine
