#pragma once
// Delayed routines as C++20 coroutines. A routine is written as a function returning Routine that
// co_awaits WaitSeconds, WaitFrame or WaitEndOfFrame between its steps:
//
//   Routine Launch(Rigidbody* body, float delay) {
//     co_await WaitSeconds{delay};
//     body->SetVelocity(...);
//   }
//   StartRoutine(Launch(body, 0.5f));
//
// A started routine runs its first step at once, then resumes in the frame loop. It runs to its end
// unless its owning component is destroyed: then it is dropped without resuming, so a routine
// never touches a dead owner.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"

namespace engine {

class Component;

enum class WaitKind { None, Seconds, Frame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  HandleType Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  HandleType handle_;
};

namespace detail {
template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) noexcept {
    h.promise().wait = Kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame in which at least this much frame time has passed since the wait.
struct WaitSeconds : detail::WaitAwaiter<WaitKind::Seconds> {
  explicit WaitSeconds(double s) { seconds = s; }
};
// Resumes in the next frame's routine phase.
struct WaitFrame : detail::WaitAwaiter<WaitKind::Frame> {};
// Resumes after this frame has been drawn (for screen capture).
struct WaitEndOfFrame : detail::WaitAwaiter<WaitKind::EndOfFrame> {};

class RoutineRunner : public Service<RoutineRunner> {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the first step now; owner may be null for a routine that belongs to nobody.
  void Start(Component* owner, Routine routine);
  // Called as each frame begins, so a wait started in frame N counts time from frame N + 1.
  void BeginFrame() { ++frame_; }
  // The frame's routine phase: resumes seconds- and frame-waits that are due.
  void Tick(float dt);
  // After drawing: resumes end-of-frame waits.
  void TickEndOfFrame();
  size_t Running() const;

 private:
  struct Entry {
    Routine::HandleType handle;
    Handle<Component> owner;
    bool hasOwner = false;
    double waited = 0;
    uint64_t armedFrame = 0;  // frame waits resume only in a later frame
    bool done = false;
  };
  // Resumes and reports whether the routine should stay listed.
  bool Resume(Entry& e);
  bool OwnerGone(const Entry& e) const;
  void Compact();

  std::vector<Entry> entries_;
  uint64_t frame_ = 0;
  int depth_ = 0;
};

}  // namespace engine
