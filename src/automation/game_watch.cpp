#include "src/automation/game_watch.h"

namespace automation {

void GameWatch::RunPhase(engine::FramePhase, engine::App&) {
  game_.BallsInPlay(inPlayNow_);
  for (size_t i = 0; i < inPlayNow_.size() && i < inPlay_.size(); ++i)
    if (inPlay_[i] && !inPlayNow_[i]) ++landings_;
  inPlay_.swap(inPlayNow_);

  // A ball's swish is read in the frame it went in: once it lands it is reset to a fresh throw's.
  game_.BasketsThisRound(basketsNow_);
  const std::vector<bool>& baskets = basketsNow_;
  if (baskets.size() < basketsSeen_) basketsSeen_ = 0;  // a new round
  for (size_t i = basketsSeen_; i < baskets.size(); ++i) {
    ++baskets_;
    if (baskets[i]) ++swishes_;
  }
  basketsSeen_ = baskets.size();

  const int gems = game_.Gems();
  if (gems_ >= 0 && gems > gems_) gemsTaken_ += uint64_t(gems - gems_);
  gems_ = gems;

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
