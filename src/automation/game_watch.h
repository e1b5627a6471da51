#pragma once
// Watches the game at the end of every frame for what a script waits on and the run counts:
// balls that left play, games that ended, whether the hoop moved in the last frame. With a game
// limit it asks the app to quit once that many games have ended.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/app.h"
#include "src/automation/game_view.h"

namespace automation {

class GameWatch : public engine::AppSystem {
 public:
  GameWatch(engine::App& app, const GameView& game, long gameLimit)
      : app_(app), game_(game), gameLimit_(gameLimit) {}

  // Balls of play that went from flight to rest (a landing, or a new game taking them back).
  uint64_t Landings() const { return landings_; }
  uint64_t GamesEnded() const { return gamesEnded_; }
  // Baskets made, the swishes among them (in without touching rim or backboard), and gems taken
  // (rises of the record's gems; spending them on a ball takes none).
  uint64_t Baskets() const { return baskets_; }
  uint64_t Swishes() const { return swishes_; }
  uint64_t GemsTaken() const { return gemsTaken_; }
  // The hoop's set-up movement is over and it kept its place and turn over the last frame. A
  // slide just begun may not have moved it yet, so the slide itself is asked too.
  bool HoopStill() const { return framesSeen_ >= 2 && hoopStill_ && !hoopSliding_; }

  // Once a frame, after its drawing and end-of-frame work: the frame as the player saw it.
  engine::FramePhases Phases() const override { return {engine::FramePhase::Present}; }
  void RunPhase(engine::FramePhase phase, engine::App& app) override;

 private:
  engine::App& app_;
  const GameView& game_;
  long gameLimit_;
  uint64_t landings_ = 0;
  uint64_t gamesEnded_ = 0;
  uint64_t baskets_ = 0, swishes_ = 0, gemsTaken_ = 0;
  size_t basketsSeen_ = 0;  // of the round's baskets
  int gems_ = -1;           // -1: not seen yet
  uint64_t framesSeen_ = 0;
  std::vector<bool> inPlay_;
  // Scratch for this frame's readings, kept so a watched run does not allocate every frame.
  std::vector<bool> inPlayNow_, basketsNow_;
  std::string state_;
  engine::Vec3 hoopPosition_{0, 0, 0}, hoopRotation_{0, 0, 0};
  bool hoopStill_ = false;
  bool hoopSliding_ = false;
};

}  // namespace automation
