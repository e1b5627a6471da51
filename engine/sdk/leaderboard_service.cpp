#include "engine/sdk/leaderboard_service.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/main_thread_queue.h"

namespace engine::sdk {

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
constexpr const char* kFileName = "leaderboard.db";

// Runs fn(result) on the main thread; the queue belongs to the app, which outlives the services.
template <class Fn>
void OnMainThread(MainThreadQueue* queue, Fn fn) {
  if (queue) queue->Post(std::move(fn));
}

std::string Now() {
  const std::string s = WallClock::SystemNow().Format();  // yyyy-MM-dd-HHmmss
  return s.substr(0, 10) + " " + s.substr(11, 2) + ":" + s.substr(13, 2);
}
}  // namespace

LeaderboardService::LeaderboardService(Options options)
    : options_(std::move(options)), mode_(options_.mode) {
  SetCurrent(this);
}

LeaderboardService::~LeaderboardService() {
  CloseLeaderboardUI();
  // Work still waiting for its due time (a sign-in, which opens the database) runs first: closed
  // any earlier, the database would be opened again after it and never closed.
  worker_.WaitIdle();
  worker_.Post(0, [this] {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  });
  worker_.WaitIdle();
  if (TryCurrent() == this) SetCurrent(nullptr);
}

void LeaderboardService::Authenticate(std::function<void(bool)> done) {
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  worker_.Post(options_.latencySeconds, [this, queue, done = std::move(done)] {
    const bool ok = mode_ != LeaderboardMode::Offline;
    if (ok) authenticated_ = true;
    if (ok) OpenDatabase();
    std::weak_ptr<int> alive = alive_;
    OnMainThread(queue, [this, alive, done, ok] {
      if (ok && alive.lock()) localUserSignedIn_ = true;
      if (done) done(ok);
    });
  });
}

void LeaderboardService::ReportScore(int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool)> done) {
  reported_.push_back({leaderboardId, score});
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  worker_.Post(options_.latencySeconds, [this, queue, score, leaderboardId,
                                         done = std::move(done)] {
    const bool ok = authenticated_ && mode_ == LeaderboardMode::Ok && Store(leaderboardId, score);
    OnMainThread(queue, [done, ok] {
      if (done) done(ok);
    });
  });
}

std::vector<LeaderboardEntry> LeaderboardService::StoredScores(const std::string& leaderboardId,
                                                               int limit) {
  std::vector<LeaderboardEntry> out;
  std::mutex m;
  worker_.Post(0, [&] {
    std::lock_guard lock(m);
    out = Query(leaderboardId, limit);
  });
  worker_.WaitIdle();
  std::lock_guard lock(m);
  return out;
}

void LeaderboardService::ShowLeaderboardUI() {
  if (screen_) return;
  MainThreadQueue* queue = MainThreadQueue::TryCurrent();
  // The screen opens at once with its frame; the rows follow when the service has read them.
  BuildScreen({}, true);
  std::weak_ptr<int> alive = alive_;
  worker_.Post(options_.latencySeconds, [this, queue, alive] {
    std::vector<std::pair<std::string, std::vector<LeaderboardEntry>>> boards;
    const bool available = authenticated_ && OpenDatabase();
    if (available)
      for (const auto& [id, title] : options_.titles) boards.push_back({title, Query(id, 10)});
    OnMainThread(queue, [this, alive, boards, available] {
      if (alive.lock() && screen_) BuildScreen(boards, available);
    });
  });
}

void LeaderboardService::CloseLeaderboardUI() {
  if (GameObject* s = screen_.Get()) s->GetScene().Destroy(s);
  screen_.Reset();
}

// --- Service thread ---

bool LeaderboardService::OpenDatabase() {
  if (db_) return true;
  if (dbFailed_) return false;
  const std::filesystem::path path =
      std::filesystem::path(options_.dataFolder.empty() ? "." : options_.dataFolder) / kFileName;
  if (sqlite3_open(path.string().c_str(), &db_) != SQLITE_OK) {
    Log::Error("LEADERBOARD DATABASE CANNOT OPEN " + path.string() + ": " +
               (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    sqlite3_close(db_);
    db_ = nullptr;
    dbFailed_ = true;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with full syncs: a committed report survives a killed process and a lost power supply.
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS best_scores("
      "  leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
      "  reported TEXT NOT NULL, PRIMARY KEY (leaderboard, player));"
      "CREATE TABLE IF NOT EXISTS reports("
      "  id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
      "  score INTEGER NOT NULL, reported TEXT NOT NULL);";
  char* error = nullptr;
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
    Log::Error("LEADERBOARD DATABASE UNUSABLE " + path.string() + ": " +
               (error ? error : "unknown error"));
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    dbFailed_ = true;
    return false;
  }
  return true;
}

bool LeaderboardService::Store(const std::string& leaderboardId, int64_t score) {
  if (!OpenDatabase()) return false;
  const std::string when = Now();
  const char* sql[] = {
      "INSERT INTO reports(leaderboard, player, score, reported) VALUES (?1, ?2, ?3, ?4);",
      "INSERT INTO best_scores(leaderboard, player, score, reported) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT(leaderboard, player) DO UPDATE SET score = excluded.score, "
      "reported = excluded.reported WHERE excluded.score > best_scores.score;"};
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const char* text : sql) {
    if (!ok) break;
    sqlite3_stmt* st = nullptr;
    ok = sqlite3_prepare_v2(db_, text, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, options_.playerName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 3, score);
      sqlite3_bind_text(st, 4, when.c_str(), -1, SQLITE_TRANSIENT);
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    Log::Error(std::string("LEADERBOARD REPORT NOT STORED: ") + sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
  }
  return ok;
}

std::vector<LeaderboardEntry> LeaderboardService::Query(const std::string& leaderboardId,
                                                        int limit) {
  std::vector<LeaderboardEntry> out;
  if (!OpenDatabase()) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT player, score, reported FROM best_scores WHERE leaderboard = ?1 "
                         "ORDER BY score DESC, reported ASC LIMIT ?2;",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while (sqlite3_step(st) == SQLITE_ROW) {
      LeaderboardEntry e;
      e.player = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      e.score = sqlite3_column_int64(st, 1);
      e.reported = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      out.push_back(std::move(e));
    }
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace engine::sdk
