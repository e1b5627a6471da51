#pragma once
// The one seeded source of chance. Floats include both ends of their range; integers exclude the
// upper end and give min when max equals min, which the round set-up relies on.

#include <cstdint>
#include <random>

#include "engine/base/service.h"

namespace engine {

class Random : public Service<Random> {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }

  float Value();                      // [0, 1]
  float Range(float min, float max);  // [min, max]
  int Range(int min, int max);        // [min, max); min when max <= min

 private:
  std::mt19937 engine_;
};

}  // namespace engine
