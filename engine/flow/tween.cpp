/*
 * Runs value animations from start to completion. Play fills a new or spare entry, gives it a
 * fresh id and appends it; Tick advances the entries, writes their values through Move and hands
 * those that reach their duration to Finish. Handles hold just an id and look the manager up on
 * every call. A finished entry is only flagged, since callbacks may still be running over the
 * list, and the outermost Tick moves it to the spares.
 */
#include "engine/flow/tween.h"

#include <tweeny/easing.h>
#include <algorithm>
#include <cstdint>  // tweeny needs it before its own headers

#include "engine/scene/game_object.h"

namespace engine {

// Progress is clamped first, so both curves stay within 0 and 1; halfway, Linear gives 0.5 and
// OutQuad 0.75.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

bool Tween::IsActive() const {
  auto* m = TweenManager::TryCurrent();
  return id_ != 0 && m && m->IsActive(id_);
}

void Tween::Kill(bool complete) const {
  if (auto* m = TweenManager::TryCurrent(); m && id_ != 0) m->Kill(id_, complete);
}

Tween TweenManager::Play(Trackable* target, float duration, Apply apply,
                         std::function<void()> onComplete, Ease ease) {
  // Finished entries are kept for reuse: a game starts tweens every round.
  std::unique_ptr<Entry> e;
  if (spare_.empty()) {
    e = std::make_unique<Entry>();
  } else {
    e = std::move(spare_.back());
    spare_.pop_back();
    *e = Entry{};
  }
  // Incrementing before use makes the first id 1, which leaves 0 to mean an empty handle.
  e->id = ++lastId_;
  e->target = target;
  // A negative duration becomes zero; Tick finishes such an entry before it would divide by the
  // duration.
  e->duration = std::max(0.0f, duration);
  e->ease = ease;
  e->apply = std::move(apply);
  e->onComplete = std::move(onComplete);
  e->frame = frame_;
  entries_.push_back(std::move(e));
  return Tween(lastId_);
}

Tween TweenManager::Play(Trackable* target, float duration, Motion motion,
                         std::function<void()> onComplete, Ease ease) {
  const Tween tween = Play(target, duration, Apply{}, std::move(onComplete), ease);
  // The other Play has just appended this entry and runs no callbacks, so back() is the right one.
  // Its empty apply is what lets Move reach the motion.
  entries_.back()->motion = std::move(motion);
  return tween;
}

void TweenManager::Motion::Apply(float k) const {
  switch (kind) {
    case Kind::LocalPosition:
      transform->SetLocalPosition(fromPosition + (toPosition - fromPosition) * k);
      break;
    case Kind::LocalRotation:
      transform->SetLocalRotation(glm::normalize(glm::slerp(fromRotation, toRotation, k)));
      break;
    case Kind::Float:
      setFloat(fromFloat + (toFloat - fromFloat) * k);
      break;
    case Kind::Vec2:
      setVec2(fromVec2 + (toVec2 - fromVec2) * k);
      break;
  }
}

void TweenManager::Move(Entry& e, float eased) {
  if (e.apply)
    e.apply(eased);
  else if (e.motion)
    e.motion->Apply(eased);
}

void TweenManager::Finish(Entry& e, bool complete) {
  e.finished = true;  // first, so a Kill from inside the callbacks finds nothing to do
  if (!complete || !e.target) return;
  Move(e, 1.0f);
  if (e.onComplete) {
    // Held in a local so the running function stays alive even if the callback leads to the entry
    // being cleared.
    auto done = std::move(e.onComplete);
    done();
  }
}

void TweenManager::Kill(uint32_t id, bool complete) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.id == id && !e.finished) {
      Finish(e, complete);
      return;
    }
  }
}

void TweenManager::KillAll(const Trackable* target, bool complete) {
  // By index, with the size read again each time: a completion may append tweens, and those of the
  // same target are killed in this pass too.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.target.Get() == target) Finish(e, complete);
  }
}

// Turns false as soon as the target is gone, while Count still includes the entry until the next
// Tick flags it.
bool TweenManager::IsActive(uint32_t id) const {
  for (const auto& e : entries_)
    if (e->id == id) return !e->finished && e->target;
  return false;
}

bool TweenManager::Animates(const Trackable* target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [target](const auto& e) { return !e->finished && e->target.Get() == target; });
}

size_t TweenManager::Count() const {
  return size_t(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void TweenManager::Tick(float dt) {
  ++depth_;
  // Tweens added by callbacks during this pass wait for the next Tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (!e.target) {  // the target is gone: stop without completing
      e.finished = true;
      continue;
    }
    // A tween made in frame 10 gains no time in that frame's Tick, which writes its start value;
    // it first advances in frame 11.
    if (e.frame < frame_) e.elapsed += dt;
    // The slack absorbs rounding: 25 steps of 0.02f add up to slightly under 0.5, and without it a
    // half-second tween would need a 26th step.
    if (e.elapsed + 1e-6 >= e.duration) {
      Finish(e, true);
      continue;
    }
    Move(e, Evaluate(e.ease, float(e.elapsed / e.duration)));
  }
  --depth_;
  // A callback may call Tick again; removing entries there would shift the indices the outer loop
  // is still using.
  if (depth_ == 0) {
    for (auto& e : entries_)
      if (e->finished) {
        e->apply = nullptr;  // lets go of what the callbacks hold now, not at reuse
        e->motion.reset();
        e->onComplete = nullptr;
        spare_.push_back(std::move(e));
      }
    std::erase_if(entries_, [](const auto& e) { return !e; });
  }
}

Tween TweenLocalPosition(GameObject& object, const Vec3& to, float duration,
                         std::function<void()> onComplete) {
  TweenManager::Motion m;
  m.kind = TweenManager::Motion::Kind::LocalPosition;
  m.transform = &object.GetTransform();
  // Read once here; each step writes a value computed from this start, so changes made to the
  // position meanwhile are overwritten.
  m.fromPosition = object.GetTransform().LocalPosition();
  m.toPosition = to;
  return TweenManager::Current().Play(&object, duration, std::move(m), std::move(onComplete));
}

Tween TweenLocalRotation(GameObject& object, const Vec3& eulerDegrees, float duration,
                         std::function<void()> onComplete) {
  TweenManager::Motion m;
  m.kind = TweenManager::Motion::Kind::LocalRotation;
  m.transform = &object.GetTransform();
  m.fromRotation = object.GetTransform().LocalRotation();
  m.toRotation = QuatFromEulerDegrees(eulerDegrees);
  // The same rotation, reached the short way round.
  if (glm::dot(m.fromRotation, m.toRotation) < 0) m.toRotation = -m.toRotation;
  return TweenManager::Current().Play(&object, duration, std::move(m), std::move(onComplete));
}

Tween TweenFloat(Trackable& target, float from, float to, float duration,
                 std::function<void(float)> set, std::function<void()> onComplete) {
  TweenManager::Motion m;
  m.kind = TweenManager::Motion::Kind::Float;
  m.fromFloat = from;
  m.toFloat = to;
  m.setFloat = std::move(set);
  return TweenManager::Current().Play(&target, duration, std::move(m), std::move(onComplete));
}

Tween TweenVec2(Trackable& target, const Vec2& from, const Vec2& to, float duration,
                std::function<void(const Vec2&)> set, std::function<void()> onComplete) {
  TweenManager::Motion m;
  m.kind = TweenManager::Motion::Kind::Vec2;
  m.fromVec2 = from;
  m.toVec2 = to;
  m.setVec2 = std::move(set);
  return TweenManager::Current().Play(&target, duration, std::move(m), std::move(onComplete));
}

}  // namespace engine
