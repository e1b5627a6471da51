#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using engine::Log;
using engine::LogLevel;

// The terminal gets warnings and errors; information lines are kept for the state dump and shown
// only when asked for.
TEST(Log, EchoesFromItsLevelUpAndKeepsEverything) {
  Log::Clear();
  Log::SetEcho(true);
  Log::SetEchoLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Log::Info("SHOW MODAL");
  Log::Warning("SOMETHING ODD");
  Log::Error("SOMETHING WRONG");
  std::string echoed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(echoed, "[warning] SOMETHING ODD\n[error] SOMETHING WRONG\n");
  EXPECT_EQ(Log::Entries().size(), 3u);
  EXPECT_EQ(Log::Count(LogLevel::Info, "SHOW MODAL"), 1);

  Log::SetEchoLevel(LogLevel::Info);  // --verbose
  testing::internal::CaptureStderr();
  Log::Info("SHOW MODAL");
  echoed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(echoed, "[info] SHOW MODAL\n");
  Log::SetEcho(false);
  Log::Clear();
}

}  // namespace
