// 2,000 games played by the autoplay player in one run of the game binary: no sanitizer report,
// and the engine holds as much after the last game as after the first (objects, components,
// physics bodies and colliders, tweens, routines, invocations).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/bankshot_process.h"

namespace {

constexpr int kGames = 2000;

TEST(Soak, TwoThousandAutoplayGamesLeaveNothingBehind) {
  e2e::TempFolder work;
  const auto start = std::chrono::steady_clock::now();
  // Games let go at 3 points: each a basket or two, a round's change, a miss, the end window and
  // the play-again press. The stand-in advert network answers no requests, so its banner (which
  // arrives after real seconds, not frames) cannot land between the first game and the last.
  const e2e::RunResult run = e2e::RunBinary(
      {"--headless", "--no-render", "--autoplay", "--quiet", "--games", std::to_string(kGames),
       "--max-score", "3", "--seed", "14", "--ads", "nofill", "--data-dir", work.File("data")},
      work.Path());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
    EXPECT_EQ(run.errors.find(report), std::string::npos) << run.errors;
  const std::string last = run.output.substr(run.output.rfind('\n', run.output.size() - 2) + 1);
  const nlohmann::json figures = nlohmann::json::parse(last, nullptr, false);
  ASSERT_TRUE(figures.is_object()) << run.output;
  EXPECT_EQ(figures["games"], kGames);
  EXPECT_EQ(figures["live"]["last"], figures["live"]["first"]) << figures["live"].dump();
  std::printf(
      "soak: %d games, %s rounds, %s baskets in %.0f s; live after the first and last "
      "game: %s\n",
      kGames, figures["rounds"].dump().c_str(), figures["baskets"].dump().c_str(), seconds,
      figures["live"].dump().c_str());
}

}  // namespace
