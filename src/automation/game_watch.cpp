#include "src/automation/game_watch.h"

namespace automation {

void GameWatch::RunPhase(engine::FramePhase, engine::App&) {
  const std::vector<bool> inPlay = game_.BallsInPlay();
  for (size_t i = 0; i < inPlay.size() && i < inPlay_.size(); ++i)
    if (inPlay_[i] && !inPlay[i]) ++landings_;
  inPlay_ = inPlay;

  const std::string state = game_.State();
  if (state == "End" && state_ != "End") ++gamesEnded_;
  state_ = state;

  const engine::Vec3 position = game_.HoopPosition(), rotation = game_.HoopRotation();
  hoopStill_ = position == hoopPosition_ && rotation == hoopRotation_;
  hoopSliding_ = game_.HoopSliding();
  hoopPosition_ = position;
  hoopRotation_ = rotation;
  ++framesSeen_;

  if (gameLimit_ > 0 && gamesEnded_ >= uint64_t(gameLimit_)) app_.RequestQuit();
}

}  // namespace automation
