#pragma once
// Hands work from other threads (service stand-ins, loaders) to the main thread, which runs it
// while taking in the frame's events.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/service.h"

namespace engine {

class MainThreadQueue : public Service<MainThreadQueue> {
 public:
  // Any thread.
  void Post(std::function<void()> work);
  // Main thread: runs what was posted before this call, in posting order.
  void Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
