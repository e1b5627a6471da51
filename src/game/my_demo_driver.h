#pragma once
// Demo mode's own player, for a shop window: while the game loop is in demo mode it lays out
// round after round, places a line of its own for each thrown ball (the player's drawer stays
// locked, since nobody is playing), starts again at 0 after a miss, and shows a "TAP TO PLAY"
// hint over a screen-wide catch that hands a tap to the play control. It keeps off the player's
// record: no gem is offered, no line is counted, no game ends, and nothing asks the adverts'
// pacing.

#include <memory>

#include "engine/base/handle.h"
#include "engine/canvas/label.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class GameLoop;
class MyBasketball;

// Chooses the demo's line for a ball as it flies now: a straight segment in world units.
class MyDemoLines {
 public:
  virtual ~MyDemoLines() = default;
  // The line stands whole, and collides, from this many physics steps on. False when there is no
  // line to draw for this ball.
  virtual bool MyChooseLine(const MyBasketball& ball, int standsFromStep, engine::Vec2& from,
                            engine::Vec2& to) = 0;
};

class MyDemoDriver : public engine::Component {
 public:
  // Seconds after a missed ball before the demo starts again at 0: the miss is seen, the hoop
  // slides home.
  static constexpr float kPauseAfterMiss = 1.2f;
  // A round whose ball has not come into play by then (its launch was lost) is laid out again.
  static constexpr float kRoundTimeout = 4;
  // Frames the demo's line takes to be drawn out from its first end, as a quick flick would; it
  // collides once whole.
  static constexpr int kDrawFrames = 6;

  // The hint and the screen-wide catch under it; inactive outside demo mode.
  engine::GameObject* myOverlay = nullptr;
  // The hint's text, which breathes so it reads as a prompt.
  engine::Label* myHint = nullptr;
  // Who chooses the lines; none leaves the balls to fly without one.
  std::shared_ptr<MyDemoLines> myLines;

  // Demo mode has begun: the intro's windows and resting ball go, the first round is laid out.
  void MyBegin(GameLoop& loop);
  // One frame of demo mode.
  void MyFrame(GameLoop& loop);
  // Demo mode is over (a game starts): the demo's line and hint go, the demo button is back.
  void MyEnd(GameLoop& loop);

  // The demo's line: one bar, made from the drawer's template on first use and moved each round.
  engine::GameObject* MyBar() const { return bar_.Get(); }
  // Lines the demo has placed since demo mode began.
  int MyLinesPlaced() const { return linesPlaced_; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void NextRound(GameLoop& loop);
  void PlaceBar(GameLoop& loop, engine::Vec2 from, engine::Vec2 to);
  void DrawOn();
  void HideBar();

  engine::Handle<engine::GameObject> bar_;
  float nextRoundAt_ = -1;  // demo time of the next round's layout; negative: none due
  float roundStartedAt_ = 0;
  bool restartAtZero_ = false;
  bool lineChosen_ = false;
  engine::Vec2 from_{0}, to_{0};
  int drawnFrames_ = kDrawFrames;  // of the line being drawn out; kDrawFrames: whole
  bool ballWasActive_ = false;
  int linesPlaced_ = 0;
};
