#pragma once
// What an autoplay run tells the terminal: a progress line refreshed in place while it plays
// (only on a terminal, and not when asked to be quiet), and one JSON line when it is over.

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/app.h"
#include "src/autoplay/tally.h"

namespace autoplay {

class ProgressLine : public engine::AppSystem {
 public:
  // Shows nothing unless out is a terminal and quiet is off.
  ProgressLine(engine::App& app, const Tally& tally, long games, std::FILE* out, bool quiet);
  ~ProgressLine() override;

  engine::FramePhases Phases() const override { return {engine::FramePhase::Present}; }
  void RunPhase(engine::FramePhase phase, engine::App& app) override;
  // Clears the line, so what follows starts on a clean one.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  const Tally& tally_;
  long games_;
  std::FILE* out_;
  bool shown_ = false;
  bool on_ = false;
  Clock::time_point start_ = Clock::now(), last_{};
};

// The run's last line: the tally with the frames played and the time they took.
nlohmann::ordered_json FinalLine(const Tally& tally, engine::App& app, double wallSeconds);

}  // namespace autoplay
