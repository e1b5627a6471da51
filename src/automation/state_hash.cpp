#include "src/automation/state_hash.h"

#include <cstdint>
#include <cstdio>

namespace automation {

std::string StateHash(const GameView& game) {
  nlohmann::ordered_json balls = nlohmann::ordered_json::array();
  for (const auto& ball : game.Balls())
    if (ball.is_object())
      balls.push_back({ball["position"], ball["velocity"], ball["angularVelocity"]});
  const nlohmann::ordered_json state = {
      {"score", game.Score()}, {"balls", balls}, {"hoop", game.Hoop()}, {"record", game.Record()}};
  // FNV-1a over the exact text: floats are written so that they read back bit for bit.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : state.dump()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace automation
