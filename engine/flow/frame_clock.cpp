/*
 * Cleans a raw frame time: a NaN, infinite or negative one adds no time but still counts a frame.
 */
#include "engine/flow/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FrameClock::BeginFrame(float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  deltaTime_ = std::min(dt, kMaxFrameTime);
  sinceLoad_ += deltaTime_;
  total_ += deltaTime_;
  ++frameCount_;
  return deltaTime_;
}

}  // namespace engine
