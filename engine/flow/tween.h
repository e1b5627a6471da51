#pragma once
// Value tweens. A tween belongs to a target (an object or component) and moves one of its values to
// an end value over a duration with an easing; it may run a completion callback. A tween whose
// target is destroyed stops silently, without completing. Killing a tween from inside its own
// completion does nothing: it has already finished.
//
// Time counts from the frame after the tween was made; a zero-length tween completes in the tween
// phase of the frame that made it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;
class Transform;

enum class Ease { Linear, OutQuad };
// The default of every tween in the game: a quick start that settles into place.
constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

// A handle to a running tween; empty when made by default. Copyable, like an id.
class Tween {
 public:
  Tween() = default;
  explicit Tween(uint32_t id) : id_(id) {}
  bool IsActive() const;
  // Stops the tween; with complete, first jumps to the end value and runs the completion.
  void Kill(bool complete = false) const;
  uint32_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  uint32_t id_ = 0;
};

class TweenManager : public Service<TweenManager> {
 public:
  using Apply = std::function<void(float eased)>;

  // apply(eased) receives 0 → 1 (the eased progress) and sets the value itself.
  Tween Play(Trackable* target, float duration, Apply apply, std::function<void()> onComplete = {},
             Ease ease = kDefaultEase);

  // The values the tweens below move, held in the tween itself: captured in an apply they would
  // not fit std::function's small buffer, and every tween would allocate.
  struct Motion {
    enum class Kind { LocalPosition, LocalRotation, Float, Vec2 } kind = Kind::Float;
    Transform* transform = nullptr;
    Vec3 fromPosition{0}, toPosition{0};
    Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    Vec2 fromVec2{0}, toVec2{0};
    float fromFloat = 0, toFloat = 0;
    std::function<void(float)> setFloat;
    std::function<void(const Vec2&)> setVec2;
    void Apply(float eased) const;
  };
  Tween Play(Trackable* target, float duration, Motion motion,
             std::function<void()> onComplete = {}, Ease ease = kDefaultEase);
  void Kill(uint32_t id, bool complete);
  void KillAll(const Trackable* target, bool complete = false);
  bool IsActive(uint32_t id) const;
  // Whether any tween of target is still running.
  bool Animates(const Trackable* target) const;
  size_t Count() const;

  void BeginFrame() { ++frame_; }
  void Tick(float dt);

 private:
  struct Entry {
    uint32_t id;
    Handle<Trackable> target;
    float duration;
    double elapsed = 0;
    Ease ease;
    Apply apply;
    std::optional<Motion> motion;  // instead of apply
    std::function<void()> onComplete;
    uint64_t frame;
    bool finished = false;
  };
  void Finish(Entry& e, bool complete);
  static void Move(Entry& e, float eased);

  std::vector<std::unique_ptr<Entry>> entries_;  // stable: callbacks may add tweens
  std::vector<std::unique_ptr<Entry>> spare_;    // finished, for the next Play
  uint32_t lastId_ = 0;
  uint64_t frame_ = 0;
  int depth_ = 0;
};

// The tweens the game uses on scene objects. Start values are read when the tween is made.
Tween TweenLocalPosition(GameObject& object, const Vec3& to, float duration,
                         std::function<void()> onComplete = {});
// Turns the shortest way to the given Euler degrees.
Tween TweenLocalRotation(GameObject& object, const Vec3& eulerDegrees, float duration,
                         std::function<void()> onComplete = {});
// A float read from and written to target through the given functions.
Tween TweenFloat(Trackable& target, float from, float to, float duration,
                 std::function<void(float)> set, std::function<void()> onComplete = {});
Tween TweenVec2(Trackable& target, const Vec2& from, const Vec2& to, float duration,
                std::function<void(const Vec2&)> set, std::function<void()> onComplete = {});

}  // namespace engine
