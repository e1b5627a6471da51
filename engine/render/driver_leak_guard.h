#pragma once
// The GL driver keeps some of its own allocations until the process ends, from code the leak
// checker cannot name (the JIT-compiled shaders of a software driver among them). Calls into the
// driver that allocate run under this guard so that only our own leaks are reported. Empty in
// builds without the address sanitizer.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
namespace engine {
using DriverLeakGuard = __lsan::ScopedDisabler;
}
#else
namespace engine {
struct DriverLeakGuard {
  DriverLeakGuard() {}  // user-provided, so an unused guard draws no warning
};
}  // namespace engine
#endif
