#pragma once
// Frame time as the game reads it. The app advances it once per frame; tests drive the app with
// chosen frame times, so nothing here reads a real clock.

#include <cstdint>

#include "engine/base/service.h"

namespace engine {

class FrameClock : public Service<FrameClock> {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A stalled frame (a debugger, a phone call) counts as at most this much game time.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  float DeltaTime() const { return deltaTime_; }
  float FixedDeltaTime() const { return kFixedStep; }
  // Seconds since the current object set loaded; the same value throughout one frame.
  float TimeSinceSceneLoad() const { return float(sinceLoad_); }
  float Time() const { return float(total_); }
  uint64_t FrameCount() const { return frameCount_; }

  // Starts a frame of dt seconds (clamped to [0, kMaxFrameTime]); returns the clamped value.
  float BeginFrame(float dt);
  void ResetSceneTime() { sinceLoad_ = 0; }

 private:
  float deltaTime_ = 0;
  double sinceLoad_ = 0;
  double total_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
