#pragma once
// The one place that reads the game for the automation: its state, the balls, the hoop, the line,
// the windows and labels, each as the dump shows it. Everything else of the automation asks here,
// so a rename in the game is mended in one file.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "src/scene/game_scene.h"

class GameLoop;
class MySavedData;

namespace automation {

// How the first ball of the round moves, as the "ball:" conditions read it.
enum class BallMotion { None, Rising, Falling, Held };

class GameView {
 public:
  explicit GameView(const game_scene::GameScene& scene) : scene_(scene) {}

  // "Intro", "Playing", "End" or "Demo".
  std::string State() const;
  // "Showing" or "NotShowing".
  std::string Instructions() const;
  int Score() const;

  BallMotion FirstBallMotion() const;
  // Balls of play that are in flight (active), by their index in the game's list. Both fill the
  // caller's vector, so a watch that reads them every frame reuses its storage.
  void BallsInPlay(std::vector<bool>& inPlay) const;
  // The baskets of this round so far, in the order they went in: whether each is still a swish.
  void BasketsThisRound(std::vector<bool>& swishes) const;
  // The gems in the player record (0 before it is loaded).
  int Gems() const;
  // The hoop assembly's local position and rotation, to tell whether it moves.
  engine::Vec3 HoopPosition() const;
  engine::Vec3 HoopRotation() const;
  // The hoop's slide to its place (or home) is under way, even in a frame where it has not moved.
  bool HoopSliding() const;

  // Where the rules' positions live: a point in that frame (z = 0 plane) in world units.
  engine::Vec3 RulesToWorld(engine::Vec2 point) const;

  // The dump's game members, each a JSON value.
  nlohmann::ordered_json Balls() const;
  nlohmann::ordered_json StartBall() const;
  nlohmann::ordered_json Hoop() const;
  nlohmann::ordered_json Line() const;
  nlohmann::ordered_json Gem() const;
  nlohmann::ordered_json Windows() const;
  nlohmann::ordered_json Labels() const;
  nlohmann::ordered_json Record() const;
  nlohmann::ordered_json Sounds() const;
  nlohmann::ordered_json Rounds() const;  // the kept window
  long RoundsDropped() const;             // rounds laid out before the window
  // The ball chooser: its state, the centred and selected options, the scroll position.
  nlohmann::ordered_json Chooser() const;
  // The catalogue's options, each with its name, whether it is unlocked and its cost.
  nlohmann::ordered_json Options() const;

  // The chooser as the swipe and tap steps need it: its state's name, its number of pages, the
  // pixel row through its middle and a page's centre (false when it is not on the screen), and
  // where the scroll stands, in pages from the first.
  std::string ChooserState() const;
  long ChooserPages() const;
  float ChooserScrolledPages() const;
  bool ChooserMiddle(float& y) const;
  bool PageCentre(size_t page, engine::Vec2& at) const;

 private:
  const GameLoop* Loop() const;
  // Found once, not searched for every frame (the gems are read every frame); a new record (a
  // reloaded scene) is found again.
  const MySavedData* SavedRecord() const;
  game_scene::GameScene scene_;
  mutable engine::Handle<MySavedData> record_;
};

}  // namespace automation
