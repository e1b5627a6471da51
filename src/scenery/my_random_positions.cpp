/*
 * Lane numbers move between a free list and the holders: a request first returns the caller's
 * lane, then draws another and turns it into a coordinate. OnCreate has to fill the free list
 * before the first request. UsedPositions records who owns a lane, and holders are matched by
 * pointer.
 */
#include "src/scenery/my_random_positions.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/flow/random.h"
#include "engine/scene/clone_map.h"

void MyRandomPositions::OnCreate() {
  PossiblePositions.clear();
  for (int i = 0; i < NumPositions; ++i) PossiblePositions.push_back(i);
  UsedPositions.clear();
}

void MyRandomPositions::RemapReferences(const engine::CloneMap& map) {
  map.Remap(UsedPositions);
}

float MyRandomPositions::MySetRandomPosition(MyRandomPosition* position, float min, float max) {
  auto used = std::find(UsedPositions.begin(), UsedPositions.end(), position);
  if (used != UsedPositions.end()) {
    UsedPositions.erase(used);
    PossiblePositions.push_back(position->Position);
  }
  // The last entry is the lane just released: never drawn while another lane is free.
  const int free = int(PossiblePositions.size());
  if (free > 0) {
    const int i = engine::Random::Current().Range(0, free - 1);
    position->Position = PossiblePositions[size_t(i)];
    PossiblePositions.erase(PossiblePositions.begin() + i);
    // Only a holder listed here gives its lane back on its next request.
    UsedPositions.push_back(position);
  } else {
    // More holders than lanes is outside the set-up's limits: park this one on lane 0 unowned.
    position->Position = 0;
  }
  // With 5 lanes between -4 and 4, lane 3 gives t = 0.75 and the coordinate 2. A single lane would
  // divide by zero, so it sits at min.
  const float t = NumPositions > 1
                      ? std::clamp(float(position->Position) / float(NumPositions - 1), 0.0f, 1.0f)
                      : 0.0f;
  return min + (max - min) * t;
}

void MyRandomPositions::MyLogPostions(const std::string& description) const {
  for (size_t i = 0; i < PossiblePositions.size(); ++i)
    engine::Log::Info(description + " POSSIBLE POSITION " + std::to_string(i) + "(" +
                      std::to_string(PossiblePositions[i]) + ")");
}
