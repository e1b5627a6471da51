// The autoplay's scratch court judges a trial as the game judges the same ball: dropped on the
// first round's hoop, a brush of the net ring keeps the swish, the rim and the board cost it. And
// trial after trial it holds on to nothing more.

#include "src/autoplay/scratch_court.h"
#include "src/services/my_sounds.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps the heap; its runtime answers how much of it is in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec3;

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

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

// The line takes part from a later step in every trial, so it is switched off and on again each
// time: thousands of trials in a run, none of which may leave anything queued behind.
TEST(ScratchCourt, TrialsHoldOnToNothingMore) {
  game_test::GameTestScene s;
  s.Step(25);
  // The sound clips are made on workers: one still at work would allocate beside the trials.
  MySounds::Instance()->FinishClips();
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.UntilThrown());
  autoplay::ScratchCourt court(s.g);
  court.Sync();
  autoplay::BallState ball;
  ball.position = Vec3(s.g.rim->GetTransform().Position().x + 6, 10, 0);  // clear of the hoop
  auto play = [&](int trials) {
    for (int i = 0; i < trials; ++i) {
      const float y = -60 - float(i % 7);
      court.Play(ball, {-80, y}, {-75, y}, /*barFromStep=*/3, /*maxSteps=*/20);
    }
  };
  play(100);
  const size_t before = HeapInUse();
  play(3000);
  EXPECT_LT(HeapInUse(), before + 4096) << "grew by " << (HeapInUse() - before) << " bytes";
}
