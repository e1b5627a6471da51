// The service worker in the browser, which has no threads for it: each task runs from one of the
// page's timers after its delay, between frames, so an answer still comes later than its request
// and in its own turn of the page's event loop. WaitIdle runs what is queued at once, in order.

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
};

ServiceWorker::ServiceWorker() {
  LiveWorkers().push_back(this);
}

ServiceWorker::~ServiceWorker() {
  stop_ = true;
  tasks_.clear();
  std::erase(LiveWorkers(), this);
}

void ServiceWorker::Post(double delaySeconds, std::function<void()> task) {
  const auto delay = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
  emscripten_async_call(ServiceWorkerTimer::Wake, this, int(std::max(0.0, delaySeconds) * 1000));
}

void ServiceWorker::WaitIdle() {
  // Due or not, everything queued runs now, in its order; a task may queue more.
  while (!tasks_.empty() && !stop_) {
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    run();
  }
}

// Runs the tasks that are due, in order. A timer may fire a little before its task's due time;
// then a new one is set for the earliest task left.
void ServiceWorker::Loop() {
  if (running_) return;
  running_ = true;
  for (;;) {
    if (stop_ || tasks_.empty()) break;
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const auto now = Clock::now();
    if (next->due > now) {
      const double wait = std::chrono::duration<double>(next->due - now).count();
      emscripten_async_call(ServiceWorkerTimer::Wake, this, std::max(1, int(wait * 1000) + 1));
      break;
    }
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    run();
  }
  running_ = false;
}

}  // namespace engine::sdk
