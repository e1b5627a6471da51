#pragma once
// Sweeps of hoop layouts for the fairness tests: the layouts of the left half (the right is its
// mirror image) and the search for a scoring line in each, played in the real scene.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/game/shot_finder.h"

namespace game_test {

// Candidate lines played per layout before it counts as unscoreable.
inline constexpr size_t kCandidates = 16;

inline std::vector<Layout> LeftLayouts(const std::vector<int>& columns,
                                       const std::vector<int>& heights) {
  std::vector<Layout> out;
  for (int column : columns)
    for (float angle : {-89.0f, -45.0f, 0.0f})
      for (int height : heights) {
        const int nearest = column + 4, farthest = std::min(8, column + 10);
        for (int ball : {nearest, farthest}) {
          out.push_back({column, height, angle, ball});
          if (nearest == farthest) break;
        }
      }
  return out;
}

inline Layout Mirror(const Layout& l) {
  return {-l.hoopColumn, l.hoopHeight, -l.hoopAngle, -l.ballColumn};
}

// Plays every layout and returns those for which no candidate scored.
inline std::vector<Layout> Unscoreable(const std::string& device,
                                       const std::vector<Layout>& layouts, int* swishes) {
  game_test::GameTestScene s(device);
  MySavedData::Instance()->InstructionsShownOnce = true;
  s.Step(3);
  MySavedData::Instance()->InstructionsShown = true;
  std::vector<Layout> failed;
  for (const Layout& l : layouts) {
    int points = 0;
    if (!game_test::FindScoringShot(s, l, kCandidates, nullptr, &points)) failed.push_back(l);
    if (points == 2 && swishes) ++*swishes;
  }
  return failed;
}

inline std::string Describe(const std::vector<Layout>& layouts) {
  std::string text;
  for (const Layout& l : layouts)
    text += "\n  hoop column " + std::to_string(l.hoopColumn) + " height " +
            std::to_string(l.hoopHeight) + " angle " + std::to_string(int(l.hoopAngle)) +
            ", ball column " + std::to_string(l.ballColumn);
  return text;
}

}  // namespace game_test
