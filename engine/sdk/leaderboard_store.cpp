#include "engine/sdk/leaderboard_store.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/flow/wall_clock.h"
#include "engine/storage/file_store.h"

namespace engine::sdk {

namespace {
constexpr const char* kInMemory = ":memory:";

// Rides out another writer's commit, which takes milliseconds, but not a lock held for longer:
// the caller tries again later instead of holding the service thread (and a scripted run that
// waits for it) for a busy timeout.
int BriefWait(void*, int tries) {
  if (tries >= 5) return 0;
  sqlite3_sleep(2);
  return 1;
}

bool Busy(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
bool NotADatabase(int code) {
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}
// Errors that come from the statement and the tables, not from the file: retrying cannot help.
bool Refusal(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
         primary == SQLITE_RANGE || primary == SQLITE_TOOBIG;
}

const char* kSchema =
    // WAL with full syncs: a committed report survives a killed process and a lost power supply.
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS best_scores("
    "  leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    "  reported TEXT NOT NULL, PRIMARY KEY (leaderboard, player));"
    "CREATE TABLE IF NOT EXISTS reports("
    "  id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
    "  score INTEGER NOT NULL, reported TEXT NOT NULL);";
}  // namespace

LeaderboardStore::LeaderboardStore(std::string folder, std::string playerName)
    : folder_(std::move(folder)), player_(std::move(playerName)) {}

LeaderboardStore::~LeaderboardStore() {
  Close();
}

std::string LeaderboardStore::Path() const {
  return folder_.empty() ? kInMemory : (std::filesystem::path(folder_) / kFileName).string();
}

void LeaderboardStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  longPath_.Release();
}

bool LeaderboardStore::Moved() {
  if (folder_.empty()) return false;
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

bool LeaderboardStore::Open() {
  if (db_ && !Moved()) return true;
  if (db_) {
    // Writes would go on into a file nobody can reach again.
    problem_ = Path() + " was moved or deleted";
    Close();
  }
  if (keptUntouched_) return false;
  bool unusable = false;
  if (OpenOnce(unusable)) return true;
  return unusable && SetAside() && OpenOnce(unusable);
}

bool LeaderboardStore::OpenOnce(bool& unusable) {
  unusable = false;
  std::string path = kInMemory;
  const char* vfs = nullptr;
  if (!folder_.empty()) {
    std::error_code ec;
    // Not made again: a folder someone removed is theirs to bring back.
    if (!std::filesystem::is_directory(folder_, ec)) {
      problem_ = "the data folder " + folder_ + " is gone";
      return false;
    }
    path = Path();
    std::string error;
    if (!SqliteLongPath::FitsSqlite(path) &&
        !longPath_.Prepare(folder_, kFileName, path, vfs, error)) {
      problem_ = "cannot open " + Path() + ": " + error;
      return false;
    }
  }
  const int opened =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (opened != SQLITE_OK) {
    problem_ = "cannot open " + Path() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    Close();
    return false;
  }
  sqlite3_busy_handler(db_, BriefWait, nullptr);

  std::string verdict = "ok";
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1);", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "no answer";
      rc = SQLITE_OK;
    }
  }
  std::string message = rc == SQLITE_OK ? verdict : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  // Nothing is written into a file that failed its check: it is kept as it was found.
  if (rc == SQLITE_OK && verdict == "ok") {
    char* error = nullptr;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
  }
  if (rc == SQLITE_OK && verdict == "ok") return true;
  if (rc == SQLITE_OK) message = "integrity check: " + message;
  unusable = NotADatabase(rc) || (rc == SQLITE_OK && verdict != "ok");
  if (unusable) unusableBecause_ = message;
  problem_ = Busy(rc) ? Path() + " is locked by another program" : Path() + ": " + message;
  Close();
  return false;
}

bool LeaderboardStore::SetAside() {
  const std::string path = Path();
  const std::string stamp = WallClock::SystemNow().Format();
  std::string error;
  const std::string keptAs = file_store::SetAside(path, stamp, error);
  if (keptAs.empty()) {
    keptUntouched_ = true;
    Log::Error("The leaderboard store " + path + " is not a usable database (" + unusableBecause_ +
               ") and cannot be moved aside (" + error + "); it is left untouched.");
    return false;
  }
  // Its journal goes with it (replayed into a new store, it would corrupt that too); the shared
  // memory file is only a cache of the journal's index.
  for (const char* journal : {"-wal", "-journal"}) {
    std::error_code ec;
    if (!std::filesystem::exists(path + journal, ec)) continue;
    if (file_store::SetAside(path + journal, stamp, error).empty()) {
      Log::Error("The journal of the leaderboard store could not be moved aside (" + error +
                 "); it is deleted.");
      std::filesystem::remove(path + journal, ec);
    }
  }
  std::error_code ec;
  std::filesystem::remove(path + "-shm", ec);
  Log::Warning("The leaderboard store " + path + " is not a usable database (" + unusableBecause_ +
               "); kept as " + keptAs + ", starting a new store.");
  return true;
}

LeaderboardStore::Result LeaderboardStore::Store(const std::string& leaderboardId, int64_t score,
                                                 const std::string& reported) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Open()) return Result::Unavailable;
    const char* sql[] = {
        "INSERT INTO reports(leaderboard, player, score, reported) VALUES (?1, ?2, ?3, ?4);",
        "INSERT INTO best_scores(leaderboard, player, score, reported) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(leaderboard, player) DO UPDATE SET score = excluded.score, "
        "reported = excluded.reported WHERE excluded.score > best_scores.score;"};
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    for (const char* text : sql) {
      if (rc != SQLITE_OK) break;
      sqlite3_stmt* st = nullptr;
      rc = sqlite3_prepare_v2(db_, text, -1, &st, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, player_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, score);
        sqlite3_bind_text(st, 4, reported.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
      sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return Result::Stored;
    const std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (Busy(rc)) {
      problem_ = Path() + " is locked by another program";
      return Result::Unavailable;
    }
    problem_ = Path() + ": " + message;
    unusableBecause_ = message;
    if (Refusal(rc)) return Result::Refused;
    Close();
    // Found broken while writing: kept aside like one found at opening, and this report goes
    // into the new store.
    if (!NotADatabase(rc) || !SetAside()) return Result::Unavailable;
  }
  return Result::Unavailable;
}

std::optional<std::vector<LeaderboardEntry>> LeaderboardStore::Best(
    const std::string& leaderboardId, int limit) {
  if (!Open()) return std::nullopt;
  std::vector<LeaderboardEntry> out;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT player, score, reported FROM best_scores "
                              "WHERE leaderboard = ?1 AND typeof(player) = 'text' "
                              "AND typeof(score) = 'integer' "
                              "ORDER BY score DESC, reported ASC LIMIT ?2;",
                              -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // Checked again here: a row that is not what this store writes is left out, never read
      // as text that is not there.
      // (Types first: reading a value as text converts it.)
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        continue;
      const bool hasTime = sqlite3_column_type(st, 2) == SQLITE_TEXT;
      const unsigned char* player = sqlite3_column_text(st, 0);
      if (!player) continue;
      LeaderboardEntry e;
      e.player = reinterpret_cast<const char*>(player);
      e.score = sqlite3_column_int64(st, 1);
      const unsigned char* when = hasTime ? sqlite3_column_text(st, 2) : nullptr;
      if (when) e.reported = reinterpret_cast<const char*>(when);
      out.push_back(std::move(e));
    }
  }
  if (rc != SQLITE_DONE) problem_ = Path() + ": " + sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return std::nullopt;
  return out;
}

}  // namespace engine::sdk
