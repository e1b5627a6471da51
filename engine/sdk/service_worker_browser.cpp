// The service worker in the browser, which has no threads for it: each task runs from one of the
// page's timers after its delay, between frames, so an answer still comes later than its request
// and in its own turn of the page's event loop. WaitIdle runs at once what is due (and what those
// post without a delay); Finish runs the tasks marked to outlive the app and drops the rest.

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/sdk/service_worker.h"

namespace engine::sdk {
namespace {

// Workers still alive: a timer set by one that has gone since finds it missing and does nothing.
std::vector<ServiceWorker*>& LiveWorkers() {
  static std::vector<ServiceWorker*> live;
  return live;
}

}  // namespace

struct ServiceWorkerTimer {
  static void Wake(void* worker) {
    auto* w = static_cast<ServiceWorker*>(worker);
    const std::vector<ServiceWorker*>& live = LiveWorkers();
    if (std::find(live.begin(), live.end(), w) != live.end()) w->Loop();
  }
  static void Schedule(ServiceWorker* worker, double seconds) {
    emscripten_async_call(Wake, worker, std::max(0, int(seconds * 1000 + 0.999)));
  }
};

ServiceWorker::ServiceWorker() {
  LiveWorkers().push_back(this);
}

ServiceWorker::~ServiceWorker() {
  closed_ = true;
  tasks_.clear();
  std::erase(LiveWorkers(), this);
}

void ServiceWorker::Post(double delaySeconds, std::function<void()> task, AtQuit atQuit) {
  if (closed_ || finishing_) return;
  const auto delay = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  tasks_.push_back(
      {Clock::now() + delay, nextOrder_++, atQuit, delay.count() == 0, std::move(task)});
  ServiceWorkerTimer::Schedule(this, std::max(0.0, delaySeconds));
}

bool ServiceWorker::DueTaskBefore(Clock::time_point t) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [t](const Task& task) { return task.due <= t || task.immediate; });
}

void ServiceWorker::WaitIdle() {
  // What is due by now runs now, in its order, and so does what it posts without a delay.
  const Clock::time_point asked = Clock::now();
  const auto runsBefore = [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  };
  while (!closed_ && !running_ && DueTaskBefore(asked)) {
    auto next = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
      if ((it->due <= asked || it->immediate) && (next == tasks_.end() || runsBefore(*it, *next)))
        next = it;
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    running_ = true;
    run();
    running_ = false;
  }
}

void ServiceWorker::Finish() {
  if (closed_) return;
  finishing_ = true;
  std::vector<Task> last;
  last.swap(tasks_);
  closed_ = true;
  std::sort(last.begin(), last.end(), [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Task& task : last)
    if (task.atQuit == AtQuit::Run) task.run();
}

// Runs the tasks that are due, in order. A timer may fire a little before its task's due time;
// then a new one is set for the earliest task left.
void ServiceWorker::Loop() {
  if (running_) return;
  running_ = true;
  while (!closed_ && !tasks_.empty()) {
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const auto now = Clock::now();
    if (next->due > now) {
      ServiceWorkerTimer::Schedule(this, std::chrono::duration<double>(next->due - now).count());
      break;
    }
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    run();
  }
  running_ = false;
}

}  // namespace engine::sdk
