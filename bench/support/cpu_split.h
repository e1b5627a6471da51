#pragma once
// Splits the calling thread's CPU time inside a measured call between our code and the libraries
// under it, by sampling: the kernel's task clock for this thread (a perf event, which unlike a
// POSIX CPU timer is not held to the scheduler's tick) interrupts it every few microseconds of
// its CPU time and the handler notes where it was. Each sample is then given to
//   ours     the benchmark's own executable (the engine and the game are linked into it),
//   driver   the GL stack (libGL*, libEGL, libgallium, Mesa's dri drivers, LLVM, libdrm,
//   X/Wayland), runtime  the C and C++ runtimes, which both sides call (memcpy, malloc),
// and the three fractions scale the measured CPU time. Include it in one file of a benchmark.

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

namespace bench {

class CpuSplit {
 public:
  // period: CPU time between samples.
  explicit CpuSplit(long periodNanoseconds = 100000) {
    Self() = this;
    struct sigaction action {};
    action.sa_sigaction = &OnSample;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, nullptr);
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_SOFTWARE;
    attr.config = PERF_COUNT_SW_TASK_CLOCK;
    attr.sample_period = uint64_t(periodNanoseconds);
    attr.wakeup_events = 1;
    attr.exclude_kernel = 1;
    event_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (event_ < 0) return;  // no perf events here: no samples, and the split reads 0 samples
    f_owner_ex owner{F_OWNER_TID, pid_t(syscall(SYS_gettid))};
    fcntl(event_, F_SETOWN_EX, &owner);
    fcntl(event_, F_SETSIG, SIGPROF);
    fcntl(event_, F_SETFL, O_ASYNC);
  }
  ~CpuSplit() {
    if (event_ >= 0) close(event_);
    signal(SIGPROF, SIG_IGN);
    Self() = nullptr;
  }
  CpuSplit(const CpuSplit&) = delete;
  CpuSplit& operator=(const CpuSplit&) = delete;

  // Samples are taken only between Begin and End; outside, the thread runs undisturbed (time
  // the signals cost is best measured on calls made outside).
  void Begin() {
    recording_.store(true, std::memory_order_relaxed);
    if (event_ >= 0) ioctl(event_, PERF_EVENT_IOC_ENABLE, 0);
  }
  void End() {
    if (event_ >= 0) ioctl(event_, PERF_EVENT_IOC_DISABLE, 0);
    recording_.store(false, std::memory_order_relaxed);
  }

  struct Fractions {
    double ours = 0, driver = 0, runtime = 0;
    long samples = 0;
  };
  Fractions Classify() const {
    Fractions f;
    const long n = std::min<long>(count_.load(), long(kMaxSamples));
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&OnSample), &self);
    long ours = 0, driver = 0, runtime = 0;
    for (long i = 0; i < n; ++i) {
      Dl_info info{};
      const char* file =
          dladdr(reinterpret_cast<void*>(samples_[size_t(i)]), &info) && info.dli_fname
              ? info.dli_fname
              : "";
      if (info.dli_fbase == self.dli_fbase)
        ++ours;
      else if (IsRuntime(file))
        ++runtime;
      else
        ++driver;  // the GL stack and whatever it loads; an unknown address is the JIT's code
    }
    f.samples = n;
    if (n > 0) {
      f.ours = double(ours) / double(n);
      f.driver = double(driver) / double(n);
      f.runtime = double(runtime) / double(n);
    }
    return f;
  }

 private:
  static constexpr size_t kMaxSamples = 1 << 20;

  static bool IsRuntime(const char* file) {
    for (const char* name : {"/libc.so", "/libstdc++.so", "/libm.so", "/libgcc_s.so", "/ld-linux"})
      if (std::strstr(file, name)) return true;
    return false;
  }
  static CpuSplit*& Self() {
    static CpuSplit* self = nullptr;
    return self;
  }
  static void OnSample(int, siginfo_t*, void* context) {
    CpuSplit* self = Self();
    if (!self || !self->recording_.load(std::memory_order_relaxed)) return;
    const long i = self->count_.fetch_add(1, std::memory_order_relaxed);
    if (i < long(kMaxSamples))
      self->samples_[size_t(i)] =
          uintptr_t(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  }

  int event_ = -1;
  std::atomic<bool> recording_{false};
  std::atomic<long> count_{0};
  std::array<uintptr_t, kMaxSamples> samples_{};
};

}  // namespace bench
