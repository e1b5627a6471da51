// The fairness sweep's sample for the default suite (the whole sweep is labelled apart).

#include <gtest/gtest.h>

#include "tests/src/game/layout_sweep.h"

namespace {
using namespace game_test;

// The same on one phone for the default suite: the first and second rounds of a game and a few
// of the hardest corners of the table (the far columns, square or turned, high and low).
TEST(FairnessSample, TheCornersOfTheLayoutTableCanBeScored) {
  const std::vector<Layout> layouts = {
      {0, 0, -89, 4},    Mirror({0, 0, -89, 8}), {-8, 4, 0, 2},
      {-8, -4, -45, -4}, {0, 4, 0, 4},           {-4, -4, -89, 6},
  };
  const std::vector<Layout> failed = Unscoreable("iphone-x", layouts, nullptr);
  EXPECT_TRUE(failed.empty()) << Describe(failed);
}

}  // namespace
