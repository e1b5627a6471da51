/*
 * Keeps log entries in one process-wide list and echoes chosen ones to stderr. The list and the
 * echo settings are function-local statics, built on first use. The public functions defined here
 * each take the same non-recursive mutex, so none of them may call another while holding it.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace engine {
namespace {
// Bounded so a long soak run cannot grow the log without limit.
constexpr size_t kMaxEntries = 10000;
std::vector<LogEntry>& Store() {
  static std::vector<LogEntry> entries;
  return entries;
}
bool& Echo() {
  static bool echo = false;
  return echo;
}
LogLevel& EchoLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

std::mutex& Log::Mutex() {
  static std::mutex mutex;
  return mutex;
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  auto& entries = Store();
  // At 10000 entries the oldest 5000 go in one erase, so the survivors are shifted once per 5000
  // writes instead of on each.
  if (entries.size() >= kMaxEntries)
    entries.erase(entries.begin(), entries.begin() + kMaxEntries / 2);
  entries.push_back({level, std::string(text)});
  if (Echo() && level >= EchoLevel())
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
}

std::vector<LogEntry> Log::Entries() {
  std::lock_guard lock(Mutex());
  // Copied while the lock is held, so the caller can walk the result as other threads write.
  return Store();
}

int Log::Count(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  int n = 0;
  for (const auto& e : Store())
    if (e.level == level && e.text == text) ++n;
  return n;
}

void Log::Clear() {
  std::lock_guard lock(Mutex());
  Store().clear();
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(Mutex());
  Echo() = echo;
}

void Log::SetEchoLevel(LogLevel minimum) {
  std::lock_guard lock(Mutex());
  EchoLevel() = minimum;
}

}  // namespace engine
