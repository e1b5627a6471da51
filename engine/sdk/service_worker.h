#pragma once
// The thread a service stand-in answers from, as a real SDK answers from its own: tasks run in
// the order of their due time (then of posting), each after its delay. At quit nothing waits for
// a task that is not due: Finish runs at once the tasks marked to outlive the app (work the game
// already handed over, such as a score report) and drops the rest; destroying the worker drops
// everything that has not run and joins the thread.
//
// A platform without threads can keep this seam: Post, WaitIdle and Finish are all its users see.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

class ServiceWorker {
 public:
  // What becomes of a task still waiting when the app quits.
  enum class AtQuit { Drop, Run };

  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Any thread. Ignored once Finish has begun.
  void Post(double delaySeconds, std::function<void()> task, AtQuit atQuit = AtQuit::Drop);
  // Blocks until every task due by now has run, and every task those post without a delay
  // (tests and scripted runs use it to let the "network" answer); tasks due later are not waited
  // for.
  void WaitIdle();
  // Runs the AtQuit::Run tasks now, in their order, drops the rest, and joins the thread. Tasks
  // they post are dropped, so this ends.
  void Finish();
  bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    unsigned long order;
    AtQuit atQuit;
    bool immediate;  // posted without a delay
    std::function<void()> run;
  };
  void Loop();
  bool DueTaskBefore(Clock::time_point t) const;
  friend struct ServiceWorkerTimer;  // the browser's timers, which stand in for the thread

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Task> tasks_;
  unsigned long nextOrder_ = 0;
  bool running_ = false;
  bool finishing_ = false;  // Finish asked: the loop runs what must run and ends
  bool closed_ = false;     // no more posts taken
  std::thread thread_;
};

}  // namespace engine::sdk
