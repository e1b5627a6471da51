// The leaderboard stand-in's store against what a phone's disk can hold: files it did not write,
// files that are not databases, a lock held by another program, a folder that goes away, no
// folder at all, a folder with a long path, and a quit while work is still waiting.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/canvas/label.h"
#include "engine/platform/app.h"
#include "engine/sdk/leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using engine::sdk::LeaderboardService;

const std::string kBoard = "board-best-score";

struct Folder {
  test_support::TempFolder temp;
  fs::path path;
  explicit Folder(const std::string& name) : temp("store-" + name), path(temp.Path()) {}
  std::string Db() const { return (path / "leaderboard.db").string(); }
};

LeaderboardService::Options Quick(const std::string& folder) {
  LeaderboardService::Options o;
  o.dataFolder = folder;
  o.latencySeconds = 0;
  o.retrySeconds = 0.01;
  o.titles = {{kBoard, "Best Score"}};
  return o;
}

// A service signed in on its own thread (no app: nobody takes the answers in, none is needed).
std::unique_ptr<LeaderboardService> SignedIn(LeaderboardService::Options o) {
  auto service = std::make_unique<LeaderboardService>(std::move(o));
  service->Authenticate(nullptr);
  service->WaitIdle();
  return service;
}

// Runs SQL on the file the way another program would.
void Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The scores in the report log, in the order they were stored.
std::vector<int64_t> Logged(const std::string& file) {
  std::vector<int64_t> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT score FROM reports ORDER BY id;", -1, &st, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) out.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Another program holding the store's file locked (a rollback journal, so readers wait too).
struct Lock {
  sqlite3* db = nullptr;
  explicit Lock(const std::string& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
  }
  void Release() {
    if (db) sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~Lock() { Release(); }
};

// Waits for the service's next tries until nothing waits (a guard, not a measure: generous).
bool AllStored(LeaderboardService& service) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (service.WaitingReports() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Warnings that say this (the log's own count takes whole lines).
int Warnings(const std::string& text) {
  int n = 0;
  for (const engine::LogEntry& e : engine::Log::Entries())
    if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) ++n;
  return n;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> SetAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("leaderboard.db.corrupt-", 0) == 0)
      out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LeaderboardStore, RowsItDidNotWriteAreLeftOutNotRead) {
  Folder folder("foreign-rows");
  // Written by something else: the same tables without their NOT NULL rules.
  Sql(folder.Db(),
      "CREATE TABLE best_scores(leaderboard TEXT, player TEXT, score INTEGER, reported TEXT,"
      "  PRIMARY KEY (leaderboard, player));"
      "INSERT INTO best_scores VALUES ('" +
          kBoard +
          "', NULL, 50, '2024-01-01 10:00'),"
          "  ('" +
          kBoard +
          "', 'Ann', 'lots', '2024-01-01 10:00'),"
          "  ('" +
          kBoard +
          "', 'Bo', 30, NULL),"
          "  ('" +
          kBoard + "', 'Cy', 20, '2024-01-02 11:00');");
  auto service = SignedIn(Quick(folder.path.string()));
  const auto best = service->StoredScores(kBoard);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].player, "Bo");
  EXPECT_EQ(best[0].score, 30);
  EXPECT_EQ(best[0].reported, "");
  EXPECT_EQ(best[1].player, "Cy");
  // The leaderboard screen reads the same rows on the service thread.
  engine::App app;
  service->ShowLeaderboardUI();
  service->WaitIdle();
}

TEST(LeaderboardStore, AFileThatIsNotAUsableDatabaseIsKeptAsideAndANewStoreTakesTheReport) {
  Folder folder("unusable");
  // A database whose pages were overwritten in the middle: it opens, its check fails.
  Sql(folder.Db(),
      "PRAGMA page_size=1024; CREATE TABLE t(x TEXT); CREATE INDEX tx ON t(x);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
      "  INSERT INTO t SELECT printf('row %d of something longer', i) FROM n;");
  std::string damaged = Bytes(folder.Db());
  ASSERT_GT(damaged.size(), 8192u);
  for (size_t i = 4096; i < 6144; ++i) damaged[i] = char(0x5a);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"not a database", std::string(3000, 'x')},
                        {"fails its integrity check", damaged},
                        {"not a database again, in the same second", "SQLite format 3 or so"}};
  std::vector<std::string> kept;
  int64_t score = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder.Db(), std::ios::binary | std::ios::trunc) << c.bytes;
    engine::Log::Clear();
    auto service = SignedIn(Quick(folder.path.string()));
    service->ReportScore(++score, kBoard, nullptr);
    service->WaitIdle();
    const auto best = service->StoredScores(kBoard);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].score, score);
    EXPECT_EQ(Warnings("is not a usable database"), 1);
    service.reset();
    kept.push_back(c.bytes);
    // Every bad file is still there as it was; none replaced an earlier one.
    const std::vector<fs::path> aside = SetAside(folder.path);
    ASSERT_EQ(aside.size(), kept.size());
    std::vector<std::string> contents;
    for (const fs::path& p : aside) contents.push_back(Bytes(p));
    for (const std::string& k : kept)
      EXPECT_NE(std::find(contents.begin(), contents.end(), k), contents.end());
  }
}

// What the leaderboard screen says instead of rows, once its answer is taken in.
std::string ScreenMessage(engine::App& app, LeaderboardService& service) {
  service.ShowLeaderboardUI();
  service.WaitIdle();
  app.Step(0.02f);
  engine::GameObject* message = app.GetScene().FindObject("Message");
  const engine::Label* label = message ? message->GetComponent<engine::Label>() : nullptr;
  std::string text = label ? label->text : "";
  service.CloseLeaderboardUI();
  return text;
}

TEST(LeaderboardStore, ALockedStoreKeepsReportsInOrderUntilItIsFreeAndSaysSoOnce) {
  Folder folder("locked");
  Lock lock(folder.Db());  // held from before the sign-in
  engine::Log::Clear();
  engine::App app;
  auto service = SignedIn(Quick(folder.path.string()));
  app.Step(0.02f);
  // Signed in, so the screen does not ask for a sign-in: it says what is wrong.
  EXPECT_EQ(ScreenMessage(app, *service), "The leaderboards cannot be read just now.");
  for (int64_t score : {5, 9, 7}) service->ReportScore(score, kBoard, nullptr);
  // The reports wait without holding the service thread: it answers at once.
  service->WaitIdle();
  EXPECT_EQ(service->WaitingReports(), 3u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a few more tries
  EXPECT_EQ(Warnings("LEADERBOARD STORE UNAVAILABLE"), 1);
  lock.Release();
  ASSERT_TRUE(AllStored(*service));
  EXPECT_EQ(Logged(folder.Db()), (std::vector<int64_t>{5, 9, 7}));
  EXPECT_EQ(service->StoredScores(kBoard).at(0).score, 9);
}

TEST(LeaderboardStore, AStoreWhoseFolderWentAwayIsFilledWhenItIsBack) {
  Folder folder("vanished");
  engine::Log::Clear();
  auto service = SignedIn(Quick(folder.path.string()));
  service->ReportScore(3, kBoard, nullptr);
  service->WaitIdle();
  fs::remove_all(folder.path);
  for (int64_t score : {4, 6}) service->ReportScore(score, kBoard, nullptr);
  service->WaitIdle();
  EXPECT_EQ(service->WaitingReports(), 2u);
  EXPECT_EQ(Warnings("LEADERBOARD STORE UNAVAILABLE"), 1);
  EXPECT_FALSE(fs::exists(folder.path)) << "a removed folder is not made again";
  fs::create_directories(folder.path);
  ASSERT_TRUE(AllStored(*service));
  EXPECT_EQ(Logged(folder.Db()), (std::vector<int64_t>{4, 6}));
}

TEST(LeaderboardStore, WithNoDataFolderNothingIsWrittenAnywhere) {
  Folder here("no-folder");
  const fs::path before = fs::current_path();
  fs::current_path(here.path);
  {
    auto service = SignedIn(Quick(""));
    service->ReportScore(12, kBoard, nullptr);
    service->WaitIdle();
    // Kept for the run, so the leaderboard screen still shows the run's games.
    ASSERT_EQ(service->StoredScores(kBoard).size(), 1u);
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(here.path));
}

TEST(LeaderboardStore, AFolderWithAPathTooLongForSqliteStillHoldsTheStore) {
  Folder root("long-path");
  fs::path folder = root.path;
  while (folder.string().size() < 500) folder /= std::string(60, 'd');
  fs::create_directories(folder);
  {
    auto service = SignedIn(Quick(folder.string()));
    service->ReportScore(21, kBoard, nullptr);
    service->WaitIdle();
  }
  EXPECT_TRUE(fs::exists(folder / "leaderboard.db"));
  auto again = SignedIn(Quick(folder.string()));
  ASSERT_EQ(again->StoredScores(kBoard).size(), 1u);
  EXPECT_EQ(again->StoredScores(kBoard)[0].score, 21);
}

TEST(LeaderboardStore, AQuitStoresTheReportsMadeAndWaitsForNothingElse) {
  Folder folder("quit");
  auto service = SignedIn(Quick(folder.path.string()));
  // From here the service answers after an hour: a report and a sign-in are under way.
  service->SetLatency(3600);
  service->ReportScore(33, kBoard, nullptr);
  service->Authenticate(nullptr);
  // On a thread of its own, so a quit that waits for the hour fails the test instead of hanging
  // it.
  std::promise<void> quit;
  std::future<void> quitted = quit.get_future();
  std::thread([s = service.release(), quit = std::move(quit)]() mutable {
    delete s;
    quit.set_value();
  }).detach();
  ASSERT_EQ(quitted.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(Logged(folder.Db()), (std::vector<int64_t>{33}));
}

}  // namespace

namespace {
// A session of any length: the run's list of reports keeps the latest ones, in order.
TEST(LeaderboardStore, TheRunsListOfReportsKeepsTheLatestOnes) {
  LeaderboardService::Options o = Quick("");
  o.mode = engine::sdk::LeaderboardMode::Offline;  // answered at once, nothing stored
  LeaderboardService service(o);
  const size_t n = LeaderboardService::kMaxReportedKept;
  for (size_t i = 0; i < n + 5; ++i) service.ReportScore(int64_t(i), kBoard, nullptr);
  service.WaitIdle();
  ASSERT_EQ(service.Reported().size(), n);
  EXPECT_EQ(service.Reported().front().score, 5);
  EXPECT_EQ(service.Reported().back().score, int64_t(n + 4));
}
}  // namespace
