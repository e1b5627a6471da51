// Every layout the round set-up can give, on every phone, can be scored with a well-drawn line:
// for each hoop column, angle and height (on the left; the right is its mirror image, checked on
// a sample), with the ball at its nearest and farthest column, a search over a few candidate
// lines finds one that scores when played in the real scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/device_profile.h"
#include "tests/src/game/layout_sweep.h"

namespace {
using namespace game_test;

class Fairness : public testing::TestWithParam<std::string> {};

// Every left layout: all nine columns, three angles, nine heights, nearest and farthest ball; a
// sample of right layouts. Slow under the sanitizers: labelled "fairness" and run in release.
TEST_P(Fairness, EveryLayoutCanBeScored) {
  std::vector<Layout> layouts =
      LeftLayouts({-8, -7, -6, -5, -4, -3, -2, -1, 0}, {-4, -3, -2, -1, 0, 1, 2, 3, 4});
  for (size_t i = 0; i < layouts.size(); i += 17) layouts.push_back(Mirror(layouts[i]));
  int swishes = 0;
  const std::vector<Layout> failed = Unscoreable(GetParam(), layouts, &swishes);
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << layouts.size()
                              << " layouts found no scoring line on " << GetParam()
                              << Describe(failed);
  std::printf("%s: %zu layouts, %d scored with a swish\n", GetParam().c_str(), layouts.size(),
              swishes);
}

std::vector<std::string> Profiles() {
  std::vector<std::string> names;
  for (const engine::DeviceProfile& p : engine::DeviceProfiles()) names.push_back(p.name);
  return names;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Phones, Fairness, testing::ValuesIn(Profiles()), TestName);

}  // namespace
