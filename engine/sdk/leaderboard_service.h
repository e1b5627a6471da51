#pragma once
// The leaderboard service's stand-in: the local user signs in asynchronously, scores are reported
// by leaderboard identifier, and the service draws its own leaderboard screen. Scores live in a
// SQLite database in the data folder ("leaderboard.db"; in memory for the run when there is no
// data folder), each report committed before it is acknowledged, so they survive restarts and a
// killed process.
//
// Work runs on the service's own thread; the answers (sign-in, report results, the screen's rows)
// come back through the main-thread queue, so callers see them between frames like any other
// event. The mode is a setting: Ok, Fail (sign-in works, every report fails) or Offline (sign-in
// fails, so nothing can be reported).
//
// A report the store cannot take now (locked by another program, its folder gone) waits, in
// order with the ones after it, and is stored when the store is back; the outage is logged once.
// Nothing waits on it: the service thread tries again later. At quit the reports the game has
// made are stored at once (one last try), and what is not due yet (a sign-in) is dropped.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"
#include "engine/sdk/service_worker.h"

namespace engine {
class GameObject;
}

namespace engine {
class MainThreadQueue;
}

namespace engine::sdk {

class LeaderboardStore;

enum class LeaderboardMode { Ok, Fail, Offline };
// "ok", "fail", "offline"; false for anything else.
bool ParseLeaderboardMode(const std::string& text, LeaderboardMode& out);

struct LeaderboardEntry {
  std::string player;
  int64_t score = 0;
  std::string reported;  // local time, "yyyy-MM-dd HH:mm"
};

struct ScoreReport {
  std::string leaderboardId;
  int64_t score = 0;
};

class LeaderboardService : public Service<LeaderboardService> {
 public:
  struct Options {
    std::string dataFolder;  // where leaderboard.db lives; empty: nothing is written anywhere
    LeaderboardMode mode = LeaderboardMode::Ok;
    double latencySeconds = 0.3;
    // How long a report that found the store busy or gone waits before the next try.
    double retrySeconds = 1.0;
    std::string playerName = "You";
    // Display names of the leaderboards, by identifier, for the service's screen.
    std::vector<std::pair<std::string, std::string>> titles;
  };
  explicit LeaderboardService(Options options);
  ~LeaderboardService();
  LeaderboardService(const LeaderboardService&) = delete;
  LeaderboardService& operator=(const LeaderboardService&) = delete;

  // Signs the local user in; done(success) runs on the main thread later.
  void Authenticate(std::function<void(bool)> done);
  // What the game sees: true from the frame that takes the sign-in's answer in, so whether a
  // report goes out never depends on how fast the service thread happened to be.
  bool IsAuthenticated() const { return localUserSignedIn_; }
  // Keeps the score if it beats the user's best on that leaderboard; done(success) on the main
  // thread later. Refused (done(false)) while not signed in.
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
  // Opens the service's leaderboard screen over the game (its rows arrive shortly after).
  void ShowLeaderboardUI();
  void CloseLeaderboardUI();
  bool LeaderboardUIShown() const { return bool(screen_); }

  // The reports the game made this run, in order, whatever became of them: the latest
  // kMaxReportedKept, so a session of any length keeps a bounded list.
  const std::vector<ScoreReport>& Reported() const { return reported_; }
  static constexpr size_t kMaxReportedKept = 1000;
  // The stored scores of a leaderboard, best first (blocks until the service thread answers);
  // empty while the store cannot be read.
  std::vector<LeaderboardEntry> StoredScores(const std::string& leaderboardId, int limit = 10);
  // Reports taken but not stored yet, waiting for the store (blocks like StoredScores).
  size_t WaitingReports();
  void SetMode(LeaderboardMode mode) { mode_ = mode; }
  // How long the "network" takes to answer requests made from now on.
  void SetLatency(double seconds) { options_.latencySeconds = seconds; }
  // Tests: waits until the service thread has done everything due so far.
  void WaitIdle() { worker_.WaitIdle(); }

 private:
  enum class ScreenRows { Loading, NotSignedIn, Unavailable, Loaded };
  struct WaitingReport {
    std::string leaderboardId;
    int64_t score;
    std::string reported;
    std::function<void(bool)> done;
    MainThreadQueue* queue;
  };
  // Service thread only.
  void StoreWaiting();
  void BuildScreen(const std::vector<std::pair<std::string, std::vector<LeaderboardEntry>>>& boards,
                   ScreenRows rows);

  Options options_;
  std::atomic<LeaderboardMode> mode_;
  std::atomic<bool> authenticated_{false};  // the service thread's view
  bool localUserSignedIn_ = false;          // the main thread's view
  std::vector<ScoreReport> reported_;
  Handle<GameObject> screen_;
  // The service thread's, until its last task has run.
  std::unique_ptr<LeaderboardStore> store_;
  std::deque<WaitingReport> waiting_;
  bool retryPosted_ = false;
  bool outageLogged_ = false;
  // Answers posted to the main thread check it, so none reaches a service that has gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  ServiceWorker worker_;  // last: joined before the rest goes
};

}  // namespace engine::sdk
