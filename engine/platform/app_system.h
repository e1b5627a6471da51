#pragma once
// The frame's phases and the systems that run in them.
//
// A frame runs its phases in the order of FramePhase, interleaved with the scene's own passes:
//
//   PlatformEvents → Input → InterfaceInput → (work handed over from other threads)
//   → first-frame calls → FixedStep × n → every-frame updates → AfterUpdate
//   → routines, invocations, tweens → after-every-frame updates → Interface → Draw
//   → end-of-frame routines (screen capture) → Present → deferred destruction and scene loads
//
// A system says which phases it runs in; the app calls it in each of them. Within one phase,
// systems run in the order they joined, so two systems that depend on each other belong in two
// phases. A system leaves its app when it is destroyed.

#include <cstdint>
#include <initializer_list>

namespace engine {

class App;

enum class FramePhase : uint8_t {
  PlatformEvents,  // the platform's events: raw input, screen size, pause, resume and quit
  Input,           // the frame's raw input becomes fingers
  InterfaceInput,  // fingers become the interface's presses, clicks and drags
  FixedStep,       // once per fixed step (physics), with its callbacks
  AfterUpdate,     // after the every-frame updates
  Interface,       // after the after-every-frame updates: canvases lay out and fill the draw list
  Draw,            // the frame is drawn
  Present,         // after the end-of-frame routines: the frame is shown, the frame limiter waits
  Count,
};

const char* FramePhaseName(FramePhase phase);

// A set of phases, one bit each.
class FramePhases {
 public:
  constexpr FramePhases() = default;
  constexpr FramePhases(std::initializer_list<FramePhase> phases) {
    for (FramePhase p : phases) bits_ |= Bit(p);
  }
  constexpr bool Has(FramePhase p) const { return (bits_ & Bit(p)) != 0; }

 private:
  static constexpr uint32_t Bit(FramePhase p) { return 1u << unsigned(p); }
  uint32_t bits_ = 0;
};

class AppSystem {
 public:
  AppSystem() = default;
  AppSystem(const AppSystem&) = delete;
  AppSystem& operator=(const AppSystem&) = delete;
  // Leaves the app it joined, so systems and the app may go in either order.
  virtual ~AppSystem();

  // The phases this system runs in; read once, when it joins an app.
  virtual FramePhases Phases() const = 0;
  // One phase of the frame (FixedStep: one fixed step of App::FixedStepSeconds()).
  virtual void RunPhase(FramePhase phase, App& app) = 0;

  App* JoinedApp() const { return app_; }

 private:
  friend class App;
  App* app_ = nullptr;
};

}  // namespace engine
