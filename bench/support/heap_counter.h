#pragma once
// Counts heap allocations by replacing the global allocation functions (malloc and free
// underneath), each thread its own: the game's workers (making sounds at start-up, say) do not
// count against the frame being measured. Include it in exactly one file of a benchmark binary.
// To find where a measured stretch allocates, run the benchmark with BENCH_TRACE_HEAP=N: the
// call stacks of the first N allocations made inside a HeapTrace go to stderr, as
// "binary(+offset)" lines for `addr2line -C -f -i -e binary offset...` (build with -g).

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
inline thread_local long heapAllocations = 0;
// Allocations this thread made through operator new since it started.
inline long HeapAllocations() {
  return heapAllocations;
}

inline thread_local bool heapTracing = false;
inline std::atomic<long> heapTracesLeft{-1};  // -1 until read from the environment

// Marks a measured stretch whose allocations are traced when BENCH_TRACE_HEAP asks.
class HeapTrace {
 public:
  HeapTrace() {
    if (heapTracesLeft.load() < 0) {
      const char* n = std::getenv("BENCH_TRACE_HEAP");
      heapTracesLeft = n ? std::atol(n) : 0;
    }
    heapTracing = heapTracesLeft.load() > 0;
  }
  ~HeapTrace() { heapTracing = false; }
  HeapTrace(const HeapTrace&) = delete;
  HeapTrace& operator=(const HeapTrace&) = delete;
};

inline void TraceAllocation(std::size_t size) {
  if (!heapTracing || heapTracesLeft.fetch_sub(1) <= 0) return;
  heapTracing = false;  // backtrace may allocate on its first call
  void* frames[40];
  const int n = backtrace(frames, 40);
  char line[64];
  const int length = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
  if (write(2, line, size_t(length)) < 0) return;
  backtrace_symbols_fd(frames, n, 2);
  heapTracing = heapTracesLeft.load() > 0;
}
}  // namespace bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++bench::heapAllocations;
  bench::TraceAllocation(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
