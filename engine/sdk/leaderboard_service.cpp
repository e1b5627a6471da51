/*
 * Runs sign-in, score reports and reads as delayed tasks on one worker thread and posts the
 * answers to the main-thread queue. Reports go through waiting_, which StoreWaiting empties into
 * the store from the front. The store, waiting_ and the retry flags have no lock: they are used
 * from worker tasks, and by the destructor once the worker has finished. The screen, reported_ and
 * localUserSignedIn_ belong to the main thread.
 */
#include "engine/sdk/leaderboard_service.h"

#include "engine/base/log.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/sdk/leaderboard_store.h"

namespace engine::sdk {

// Leaves out unchanged when the text is not a known mode.
bool ParseLeaderboardMode(const std::string& text, LeaderboardMode& out) {
  if (text == "ok")
    out = LeaderboardMode::Ok;
  else if (text == "fail")
    out = LeaderboardMode::Fail;
  else if (text == "offline")
    out = LeaderboardMode::Offline;
  else
    return false;
  return true;
}

namespace {
// Runs fn(result) on the main thread; the queue belongs to the app, which outlives the services.
template <class Fn>
void OnMainThread(MainThreadQueue* queue, Fn fn) {
  // Without a queue the answer is dropped, and the caller's done is not called.
  if (queue) queue->Post(std::move(fn));
}

std::string Now() {
  const std::string s = WallClock::SystemNow().Format();  // yyyy-MM-dd-HHmmss
  // Characters 0 to 9 are the date, 11 and 12 the hour, 13 and 14 the minute; the seconds are left
  // out.
  return s.substr(0, 10) + " " + s.substr(11, 2) + ":" + s.substr(13, 2);
}
}  // namespace

LeaderboardService::LeaderboardService(Options options)
    : options_(std::move(options)),
      mode_(options_.mode),
      store_(std::make_unique<LeaderboardStore>(options_.dataFolder, options_.playerName)) {
  SetCurrent(this);
}

LeaderboardService::~LeaderboardService() {
  CloseLeaderboardUI();
  // Nothing that is not due is waited for: the reports run now, the rest is dropped.
  worker_.Finish();
  if (!waiting_.empty())
    Log::Error("LEADERBOARD: " + std::to_string(waiting_.size()) + " REPORTS NOT STORED AT QUIT (" +
               store_->Problem() + ")");
  // Another service may have become the current one since, and it must stay registered.
  if (TryCurrent() == this) SetCurrent(nullptr);
}

void LeaderboardService::Authenticate(std::function<void(bool)> done) {
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  worker_.Post(options_.latencySeconds, [this, queue, done = std::move(done)] {
    // The mode is read when the task runs, so a SetMode during the latency still changes this
    // answer. Fail signs in too; only Offline refuses.
    const bool ok = mode_ != LeaderboardMode::Offline;
    if (ok) authenticated_ = true;
    // Opened now so a broken file is found (and kept aside) before the first report; a store
    // that cannot be had yet is tried again by that report.
    if (ok) store_->Open();
    std::weak_ptr<int> alive = alive_;
    OnMainThread(queue, [this, alive, done, ok] {
      // Only the member write depends on the service being alive; done is called either way.
      if (ok && alive.lock()) localUserSignedIn_ = true;
      if (done) done(ok);
    });
  });
}

void LeaderboardService::ReportScore(int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool)> done) {
  if (reported_.size() >= kMaxReportedKept) reported_.erase(reported_.begin());
  reported_.push_back({leaderboardId, score});
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  worker_.Post(
      options_.latencySeconds,
      [this, queue, score, leaderboardId, done = std::move(done)] {
        if (!authenticated_ || mode_ != LeaderboardMode::Ok) {
          OnMainThread(queue, [done] {
            if (done) done(false);
          });
          return;
        }
        // Joins the back of the queue even when the store works, so an older waiting report is
        // tried first.
        waiting_.push_back({leaderboardId, score, Now(), done, queue});
        StoreWaiting();
      },
      ServiceWorker::AtQuit::Run);
}

// Stops at the first report the store cannot take now and leaves it at the front, which keeps the
// order. A refused report is answered with false and removed, so it does not hold up those behind
// it.
void LeaderboardService::StoreWaiting() {
  while (!waiting_.empty()) {
    const WaitingReport& next = waiting_.front();
    const LeaderboardStore::Result result =
        store_->Store(next.leaderboardId, next.score, next.reported);
    if (result == LeaderboardStore::Result::Unavailable) {
      if (!outageLogged_)
        Log::Warning("LEADERBOARD STORE UNAVAILABLE (" + store_->Problem() +
                     "): reports wait and are stored when it is back");
      outageLogged_ = true;
      // New reports also call this function during an outage. The flag keeps one retry pending;
      // without it, each of them would start its own chain of retries.
      if (!retryPosted_) {
        retryPosted_ = true;
        worker_.Post(
            options_.retrySeconds,
            [this] {
              // Cleared first, so that a try that fails again can post the next one.
              retryPosted_ = false;
              StoreWaiting();
            },
            ServiceWorker::AtQuit::Run);
      }
      return;
    }
    const bool stored = result == LeaderboardStore::Result::Stored;
    if (!stored) Log::Error("LEADERBOARD REPORT NOT STORED: " + store_->Problem());
    if (stored && outageLogged_) {
      Log::Info("LEADERBOARD STORE BACK: waiting reports stored");
      outageLogged_ = false;
    }
    // next refers into waiting_, so done is copied into the answer before pop_front destroys the
    // entry.
    OnMainThread(next.queue, [done = next.done, stored] {
      if (done) done(stored);
    });
    waiting_.pop_front();
  }
}

std::vector<LeaderboardEntry> LeaderboardService::StoredScores(const std::string& leaderboardId,
                                                               int limit) {
  std::vector<LeaderboardEntry> out;
  std::mutex m;
  // The task writes to this function's locals by reference, so WaitIdle must come before the
  // return.
  worker_.Post(0, [&] {
    std::lock_guard lock(m);
    out = store_->Best(leaderboardId, limit).value_or(std::vector<LeaderboardEntry>{});
  });
  worker_.WaitIdle();
  std::lock_guard lock(m);
  return out;
}

size_t LeaderboardService::WaitingReports() {
  size_t count = 0;
  std::mutex m;
  // Counted on the worker because waiting_ has no lock of its own.
  worker_.Post(0, [&] {
    std::lock_guard lock(m);
    count = waiting_.size();
  });
  worker_.WaitIdle();
  std::lock_guard lock(m);
  return count;
}

void LeaderboardService::ShowLeaderboardUI() {
  if (screen_) return;
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  // The screen opens at once with its frame; the rows follow when the service has read them.
  BuildScreen({}, ScreenRows::Loading);
  std::weak_ptr<int> alive = alive_;
  worker_.Post(options_.latencySeconds, [this, queue, alive] {
    std::vector<std::pair<std::string, std::vector<LeaderboardEntry>>> boards;
    ScreenRows rows = authenticated_ ? ScreenRows::Loaded : ScreenRows::NotSignedIn;
    if (rows == ScreenRows::Loaded)
      for (const auto& [id, title] : options_.titles) {
        std::optional<std::vector<LeaderboardEntry>> best = store_->Best(id, 10);
        if (!best) {
          // One unreadable board discards those already read, so the screen shows the message
          // instead of a partial list.
          rows = ScreenRows::Unavailable;
          boards.clear();
          break;
        }
        boards.push_back({title, std::move(*best)});
      }
    OnMainThread(queue, [this, alive, boards, rows] {
      // alive is tested first because screen_ is a member of the service. If the user has closed
      // the screen meanwhile, the rows are dropped and it stays closed.
      if (alive.lock() && screen_) BuildScreen(boards, rows);
    });
  });
}

void LeaderboardService::CloseLeaderboardUI() {
  if (GameObject* s = screen_.Get()) s->GetScene().Destroy(s);
  screen_.Reset();
}

}  // namespace engine::sdk
