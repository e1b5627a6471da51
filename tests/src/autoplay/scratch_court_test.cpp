// The autoplay's scratch court judges a trial as the game judges the same ball: dropped on the
// first round's hoop, a brush of the net ring keeps the swish, the rim and the board cost it.

#include "src/autoplay/scratch_court.h"

#include <gtest/gtest.h>

#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec3;

TEST(ScratchCourt, ASwishIsLostWhereTheGameLosesIt) {
  game_test::GameTestScene s;
  MySavedData::Instance()->InstructionsShownOnce = true;
  s.Step(25);
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  autoplay::ScratchCourt court(s.g);
  court.Sync();
  struct Case {
    const char* part;
    float dx;  // from the rim's centre; the board stands at −2.3
    bool scores, swish;
  } cases[] = {{"nothing", 0, true, true},
               {"net ring", 0.66f, true, true},
               {"rim", 0.8f, true, false},
               {"backboard", -2.6f, false, false}};  // off the board's top, past the rim
  const Vec3 rim = s.g.rim->GetTransform().Position();
  for (const Case& c : cases) {
    autoplay::BallState ball;
    ball.position = rim + Vec3(c.dx, 4, 0);
    // The line lies far off, out of the ball's way.
    const autoplay::Trial trial = court.Play(ball, {-90, -90}, {-89, -90}, 0, 200);
    EXPECT_FALSE(trial.hitBar) << c.part;
    EXPECT_EQ(trial.scored, c.scores) << c.part;
    EXPECT_EQ(trial.swish, c.swish) << c.part;
  }
}

}  // namespace
