#pragma once
// Records a run as it plays: every touch the frame takes in, whoever made it (the window, a
// script, the autoplay player), every frame's length, and the state's hash every so many frames.
// The wall clock follows the frames from the run's start, so a replay meets the same dates.

#include <string>

#include "engine/platform/app.h"
#include "src/automation/game_view.h"
#include "src/replay/recording.h"

namespace replay {

class Recorder : public engine::AppSystem {
 public:
  // start: what the run starts from (seed, screen, the save file's text).
  Recorder(engine::App& app, const automation::GameView& game, Recording start);
  ~Recorder() override;

  engine::FramePhases Phases() const override { return {engine::FramePhase::Present}; }
  void RunPhase(engine::FramePhase phase, engine::App& app) override;

  // Takes the final state's hash and writes the file: empty, or why it could not be written.
  // Call while the game is still there, before the app shuts down.
  std::string Finish(const std::string& path);

 private:
  engine::App& app_;
  const automation::GameView& game_;
  Recording recording_;
  bool clockTaken_ = false;
};

}  // namespace replay
