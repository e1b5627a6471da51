/*
 * Adds up finished rounds and games, and builds the run's JSON summary from the totals.
 */
#include "src/autoplay/tally.h"

namespace autoplay {

void Tally::Round(int scoreAtStart, int scoreAtEnd) {
  // Banded by the score before the round, so a basket taking 4 to 5 counts under "0-4".
  const int band = BandOf(scoreAtStart);
  ++rounds;
  ++bandRounds[band];
  if (scoreAtEnd > scoreAtStart) {
    ++baskets;
    ++bandBaskets[band];
  }
  // Counted on top of the basket: 4 to 6 adds one to both.
  if (scoreAtEnd >= scoreAtStart + 2) ++swishes;
}

void Tally::GameOver(int score) {
  ++games;
  scoreSum += score;
  if (score > best) best = score;
}

nlohmann::ordered_json Tally::ToJson() const {
  static const char* const kBandNames[kBands] = {"0-4", "5-9", "10-14", "15+"};
  nlohmann::ordered_json bands = nlohmann::ordered_json::object();
  for (int b = 0; b < kBands; ++b)
    bands[kBandNames[b]] = {{"rounds", bandRounds[b]}, {"baskets", bandBaskets[b]}};
  // With no games the mean is 0.0, which avoids dividing by zero.
  return {{"games", games},     {"rounds", rounds},
          {"baskets", baskets}, {"swishes", swishes},
          {"gems", gems},       {"mean_score", games > 0 ? double(scoreSum) / games : 0.0},
          {"best", best},       {"by_band", bands},
          {"stuck", stuck}};
}

}  // namespace autoplay
