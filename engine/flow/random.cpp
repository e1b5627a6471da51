#include "engine/flow/random.h"

namespace engine {

float Random::Value() {
  // Own mapping rather than std::uniform_real_distribution: that one excludes 1 and its output
  // differs between standard libraries, which would break replays.
  return float(double(engine_()) / double(std::mt19937::max()));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  return int(int64_t(min) + int64_t(uint64_t(engine_()) % span));
}

}  // namespace engine
