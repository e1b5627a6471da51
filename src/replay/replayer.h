#pragma once
// Plays a recording back on the real frame loop: the same frame lengths, the same touches in
// the same frames, the recorded wall clock; at every checkpoint the state's hash must be the
// recorded one, and the first that is not names the frame where the game went another way.

#include <cstdint>
#include <string>

#include "engine/platform/app.h"
#include "src/automation/game_view.h"
#include "src/replay/recording.h"

namespace replay {

struct ReplayOutcome {
  uint64_t frames = 0;        // frames played
  bool diverged = false;      // a checkpoint's hash differed
  uint64_t divergedAt = 0;    // the first such frame
  std::string expected, got;  // the hashes there
  bool stoppedEarly = false;  // the app quit before the recording's end
  // Checkpoints compared, of those recorded: fewer when one lies past the last frame or out of
  // order, and then the replay has not shown that it went the same way.
  size_t checkpointsCompared = 0, checkpoints = 0;
  uint64_t missedCheckpointFrame = 0;  // the first checkpoint not compared
};

class Replayer : public engine::AppSystem {
 public:
  Replayer(engine::App& app, const automation::GameView& game, const Recording& recording);
  ~Replayer() override;

  // Plays every recorded frame, or until the first checkpoint that differs.
  ReplayOutcome Run();

  engine::FramePhases Phases() const override {
    return {engine::FramePhase::PlatformEvents, engine::FramePhase::Present};
  }
  void RunPhase(engine::FramePhase phase, engine::App& app) override;

 private:
  engine::App& app_;
  const automation::GameView& game_;
  const Recording& recording_;
  size_t nextTouch_ = 0, nextCheckpoint_ = 0;
  ReplayOutcome outcome_;
};

// What a replay that went another way, or was not shown to go the same way, tells the player;
// empty when it played every frame and matched every checkpoint.
std::string DescribeDivergence(const ReplayOutcome& outcome);

}  // namespace replay
