#pragma once
// Counts heap allocations by replacing the global allocation functions (malloc and free
// underneath). Include it in exactly one file of a benchmark binary.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> heapAllocations{0};
// Allocations made through operator new since the program started.
inline long HeapAllocations() {
  return heapAllocations.load(std::memory_order_relaxed);
}
}  // namespace bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
