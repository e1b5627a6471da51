#pragma once
// The thread a service stand-in answers from, as a real SDK answers from its own: tasks run in
// the order of their due time (then of posting), each after its delay. Destroying the worker drops
// what has not run yet and joins the thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

class ServiceWorker {
 public:
  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Any thread.
  void Post(double delaySeconds, std::function<void()> task);
  // Blocks until nothing is queued or running (tests use it to let the "network" answer).
  void WaitIdle();
  bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    unsigned long order;
    std::function<void()> run;
  };
  void Loop();
  friend struct ServiceWorkerTimer;  // the browser's timers, which stand in for the thread

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Task> tasks_;
  unsigned long nextOrder_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::sdk
