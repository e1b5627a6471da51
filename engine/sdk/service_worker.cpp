#include "engine/sdk/service_worker.h"

#include <algorithm>

namespace engine::sdk {

ServiceWorker::ServiceWorker() : thread_([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::Post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
  }
  wake_.notify_all();
}

void ServiceWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || stop_; });
}

void ServiceWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      // A copy: posting while this waits may move the task list.
      const Clock::time_point due = next->due;
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    running_ = true;
    lock.unlock();
    run();
    lock.lock();
    running_ = false;
  }
}

}  // namespace engine::sdk
