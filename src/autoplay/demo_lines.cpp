/*
 * Turns a demo ball's position, velocity and spin into the two ends of a line, chosen by trials in
 * a scratch court kept between throws.
 */
#include "src/autoplay/demo_lines.h"

#include "engine/physics/rigidbody.h"
#include "src/autoplay/line_chooser.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

namespace autoplay {

bool DemoLines::MyChooseLine(const MyBasketball& ball, int standsFromStep, engine::Vec2& from,
                             engine::Vec2& to) {
  const auto* body = ball.Object()->GetComponent<engine::Rigidbody>();
  if (!body) return false;
  // Reused by later throws: ChooseLine syncs it with the scene before any trial.
  if (!court_) court_ = std::make_unique<ScratchCourt>(scene_);
  const BallState state{ball.GetTransform().Position(), body->Velocity(), body->AngularVelocity()};
  ChooserTiming timing;
  timing.barFromStep = standsFromStep;
  timing.budget = kTrialBudget;
  const Plan plan = ChooseLine(*court_, state, timing);
  // The plan's found flag is not passed on: with no scoring trial, this is the best-ranked
  // estimate.
  from = plan.stroke.from;
  to = plan.stroke.to;
  return true;
}

void LendLinesToDemo(const game_scene::GameScene& scene) {
  if (!scene.gameLoop || !scene.gameLoop->myDemoDriver) return;
  scene.gameLoop->myDemoDriver->myLines = std::make_shared<DemoLines>(scene);
}

}  // namespace autoplay
