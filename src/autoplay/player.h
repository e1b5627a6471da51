#pragma once
// The autoplay player: looks at the game at the end of every frame as a player looks at the
// screen (the ball, the hoop, the score, the walls, the windows), starts games with the play
// buttons, and for every throw chooses a line in the scratch court and draws it with its hand.
// It joins the app as a system, so it plays in the window's real-time loop and in headless runs
// alike.

#include <memory>
#include <optional>

#include "engine/base/handle.h"
#include "engine/input/finger_injector.h"
#include "engine/platform/app.h"
#include "src/autoplay/line_chooser.h"
#include "src/autoplay/live_counts.h"
#include "src/autoplay/scratch_court.h"
#include "src/autoplay/stroke_hand.h"
#include "src/autoplay/tally.h"
#include "src/scene/game_scene.h"

class MySavedData;

namespace autoplay {

struct PlayerOptions {
  int maxScore = 60;  // a game that reaches it is let go: the player draws no more lines
  long games = 0;     // games to start at most; 0: no limit
};

class Player : public engine::AppSystem {
 public:
  Player(engine::App& app, const game_scene::GameScene& scene, PlayerOptions options);
  ~Player() override;

  const Tally& GetTally() const { return tally_; }
  // What the engine held as the first and the last game ended.
  const std::optional<LiveCounts>& FirstGameEnd() const { return firstEnd_; }
  const std::optional<LiveCounts>& LastGameEnd() const { return lastEnd_; }
  // The run ended on a ball lodged where nothing frees it.
  bool Stalled() const { return stalled_; }

  engine::FramePhases Phases() const override { return {engine::FramePhase::Present}; }
  void RunPhase(engine::FramePhase phase, engine::App& app) override;

 private:
  void PressWhenReady(const char* button);
  void Throw();
  // Pokes a ball that has come to rest off the court's floor with a line drawn out of it.
  bool Unstick();
  BallState SeeBall() const;
  int GemCount();

  engine::App& app_;
  const game_scene::GameScene& scene_;
  PlayerOptions options_;
  engine::FingerInjector fingers_;
  StrokeHand hand_;
  std::unique_ptr<ScratchCourt> court_;
  Tally tally_;
  long gamesStarted_ = 0;
  bool wasPlaying_ = false;
  bool ballWasActive_ = false;
  bool lineDrawn_ = false;         // this throw has its line (or is let go)
  std::optional<int> roundScore_;  // the score when this throw's line was drawn
  int lastScore_ = 0;
  int gemsAtStart_ = -1;
  // Found once, not searched for every frame; a new record (a reloaded scene) is found again.
  engine::Handle<MySavedData> record_;
  // How long the ball in play has hung still with gravity on: lodged somewhere on the court.
  float stillSeconds_ = 0;
  static constexpr int kPokes = 5;
  int pokes_ = 0;
  bool stalled_ = false;
  std::optional<LiveCounts> firstEnd_, lastEnd_;
};

}  // namespace autoplay
