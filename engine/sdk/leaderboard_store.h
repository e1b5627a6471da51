#pragma once
// Private to engine/sdk: the leaderboard stand-in's scores in SQLite ("leaderboard.db" in the
// data folder), used from the service's thread only. Each report is committed before it counts as
// stored, so it survives a restart and a killed process.
//
// The store never waits long for anything: a lock held by another program or a file that went
// away makes a call answer Unavailable at once (a few milliseconds of SQLite's busy handling at
// most), and the caller tries again later. A file that is not a database, or fails its integrity
// check, is kept aside under a new name (never over an earlier one) and a new store starts. With
// no data folder the scores live in memory for the run and nothing is written anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/leaderboard_service.h"
#include "engine/sdk/sqlite_long_path.h"

struct sqlite3;

namespace engine::sdk {

class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboard.db";
  enum class Result {
    Stored,
    Unavailable,  // busy, gone or unreadable for now: try again later
    Refused,      // this store will never take it (a table of another shape)
  };

  // folder empty: in memory only.
  LeaderboardStore(std::string folder, std::string playerName);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  // Opens the database unless it is open and still where it was; false while it cannot be had.
  bool Open();
  Result Store(const std::string& leaderboardId, int64_t score, const std::string& reported);
  // The best scores, best first; none while the store cannot be read. Rows whose values are not
  // what the store writes (a file edited or written by something else) are left out.
  std::optional<std::vector<LeaderboardEntry>> Best(const std::string& leaderboardId, int limit);

  // Why the last call could not use the store.
  const std::string& Problem() const { return problem_; }
  std::string Path() const;

 private:
  bool OpenOnce(bool& unusable);
  bool SetAside();
  void Close();
  bool Moved();

  std::string folder_, player_;
  sqlite3* db_ = nullptr;
  SqliteLongPath longPath_;
  std::string problem_;
  std::string unusableBecause_;  // what SQLite said of a file that is not a usable database
  bool keptUntouched_ = false;   // an unusable file that could not be moved aside: never written
};

}  // namespace engine::sdk
