#pragma once
// The autoplay player's line choice lent to demo mode: the demo places the line itself, so only
// the choosing is the player's (its scratch court, made on the first demo throw).

#include <memory>

#include "src/autoplay/scratch_court.h"
#include "src/game/my_demo_driver.h"
#include "src/scene/game_scene.h"

namespace autoplay {

class DemoLines : public MyDemoLines {
 public:
  // Fewer trials than a scored run allows: a demo line only has to look good, and the frame that
  // chooses it should not stall the shop window's picture.
  static constexpr int kTrialBudget = 40;

  explicit DemoLines(const game_scene::GameScene& scene) : scene_(scene) {}
  bool MyChooseLine(const MyBasketball& ball, int standsFromStep, engine::Vec2& from,
                    engine::Vec2& to) override;

 private:
  const game_scene::GameScene& scene_;
  std::unique_ptr<ScratchCourt> court_;
};

// Hands the game's demo mode a DemoLines of its own. The scene must outlive the game's objects.
void LendLinesToDemo(const game_scene::GameScene& scene);

}  // namespace autoplay
