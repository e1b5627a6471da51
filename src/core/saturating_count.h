#pragma once
// Counts kept for a player's whole life (gems, the score, lines drawn) stop at the largest 32-bit
// value rather than wrap: a wrapped gem count went negative and was saved so.

#include <algorithm>
#include <cstdint>
#include <limits>

// count + amount, held within the 32-bit range.
constexpr int32_t SaturatingAdd(int32_t count, int64_t amount) {
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t highest = std::numeric_limits<int32_t>::max();
  // amount is clamped first, so the sum itself cannot leave the 64-bit range.
  return int32_t(
      std::clamp(int64_t(count) + std::clamp(amount, 2 * lowest, 2 * highest), lowest, highest));
}
