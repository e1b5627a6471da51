#pragma once
// The autoplay run's figures: rounds and baskets by the score band a round was laid out in, and
// the one JSON line a run ends with.

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace autoplay {

struct Tally {
  // Score bands of the round set-up: 0–4, 5–9, 10–14, 15 and more.
  static constexpr int kBands = 4;
  static int BandOf(int score) { return score >= 15 ? 3 : score / 5; }

  long games = 0;
  long rounds = 0;
  long baskets = 0;
  long swishes = 0;
  long gems = 0;
  long scoreSum = 0;  // final scores of the games
  int best = 0;
  long stuck = 0;  // balls that came to rest on the court's parts and had to be poked off
  std::array<long, kBands> bandRounds{}, bandBaskets{};

  void Round(int scoreAtStart, int scoreAtEnd);
  void GameOver(int score);

  // games, rounds, baskets, swishes, gems, mean_score, best, by_band; the caller adds the rest.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace autoplay
