#pragma once
// The debug log: three levels, kept in memory (so tests and the state dump can read it back) and
// echoed to stderr from a chosen level up.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // What was logged since the last Clear(), oldest first.
  static std::vector<LogEntry> Entries();
  static int Count(LogLevel level, std::string_view text);
  static void Clear();
  // Off by default in tests so their output stays readable; the game turns it on. Lines below
  // the echo level are kept but not echoed.
  static void SetEcho(bool echo);
  static void SetEchoLevel(LogLevel minimum);

 private:
  static std::mutex& Mutex();
};

}  // namespace engine
