/*
 * Runs posted tasks one at a time on a thread that lives from the constructor until Finish or the
 * destructor joins it. Post adds to the task list and wakes Loop, which takes the earliest task
 * due, and WaitIdle sleeps until Loop has nothing due. The list and the flags are shared under one
 * mutex, and closed_ is final: a finished worker cannot start again.
 */
#include "engine/sdk/service_worker.h"

#include <algorithm>

namespace engine::sdk {

// thread_ is the last member declared, so the mutex, list and flags exist before Loop touches
// them.
ServiceWorker::ServiceWorker() : thread_([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ServiceWorker::Post(double delaySeconds, std::function<void()> task, AtQuit atQuit) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    tasks_.push_back(
        {Clock::now() + delay, nextOrder_++, atQuit, delay.count() == 0, std::move(task)});
  }
  wake_.notify_all();
}

bool ServiceWorker::DueTaskBefore(Clock::time_point t) const {
  // An immediate task counts even when due after t: if a task run during WaitIdle posts another
  // without delay, that one is waited for too.
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [t](const Task& task) { return task.due <= t || task.immediate; });
}

void ServiceWorker::WaitIdle() {
  const Clock::time_point asked = Clock::now();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return closed_ || (!running_ && !DueTaskBefore(asked)); });
}

void ServiceWorker::Finish() {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    finishing_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ServiceWorker::Loop() {
  const auto runsBefore = [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  };
  std::unique_lock lock(mutex_);
  for (;;) {
    if (finishing_ || closed_) {
      std::vector<Task> last;
      if (!closed_) last.swap(tasks_);
      tasks_.clear();
      // Closed before the last tasks run, so Post ignores whatever they post.
      closed_ = true;
      lock.unlock();
      idle_.notify_all();
      std::sort(last.begin(), last.end(), runsBefore);
      for (Task& task : last)
        if (task.atQuit == AtQuit::Run) task.run();
      return;
    }
    auto next = std::min_element(tasks_.begin(), tasks_.end(), runsBefore);
    if (next == tasks_.end() || next->due > Clock::now()) {
      // Nothing due: whoever waits for the due work may go on.
      idle_.notify_all();
      if (next == tasks_.end()) {
        wake_.wait(lock);
      } else {
        // A copy: posting while this waits may move the task list.
        const Clock::time_point due = next->due;
        wake_.wait_until(lock, due);
      }
      continue;
    }
    // Taken out of the list before unlocking, because the task may itself Post, which needs the
    // mutex and may move the list.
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
