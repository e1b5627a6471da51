#pragma once
// Counts Bullet's heap allocations through its allocator hook: Bullet allocates with malloc,
// past operator new, so bench/support/heap_counter.h does not see them. Include it in exactly one
// file of a benchmark binary that links Bullet; the hook is set before main.
// What Bullet makes with a plain new (its sparse distance cells, say) goes through operator new
// and counts as ours.

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "bench/support/heap_counter.h"

namespace bench {

inline std::atomic<long> bulletAllocations{0};
// Allocations Bullet made through its hook since the process started, all threads together.
inline long BulletAllocations() {
  return bulletAllocations.load(std::memory_order_relaxed);
}

inline void* CountedBulletAlloc(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation(size);
  return std::malloc(size);
}
inline void BulletFree(void* p) {
  std::free(p);
}
inline const bool bulletCounted = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
  return true;
}();

}  // namespace bench
