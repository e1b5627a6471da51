// Frames of the real game without drawing, round after round of baskets through the net: the
// built-in player's line for every throw (chosen between frames, untimed, and drawn by its hand),
// so the ball drops through the hoop clean or off the rim and pushes the net's cloth on its way
// down, then the hoop slides on with the net swinging from it. A game is let go after
// kRoundsPerGame rounds (no line: the ball drops onto the court), and a new one starts.
//   BM_PlayFrameBasketsNoDraw: one game an iteration, after one untimed (Bullet's pools, the
//     compound pairs kept for reuse and the like grown once). The steady frames are timed and
//     counted: a round's from the drawn line to the ball's landing (the flight, the basket, the
//     net) and from the next round's set-up to its launch (the hoop's slide, the net swinging
//     after it). Left out of them and counted apart: the frame that ends a round (it lays out the
//     next: the rules' lists, the tweens; or ends the game), the launch's three frames (the
//     slide's end starts the throw, the ball joins the scene, then the physics world) and the
//     stroke's frames (as in game_frame_bench).
//     Counters: frames, baskets and swishes among them, µs a steady frame, heap allocations a
//     steady frame and a basket, ours (operator new, which Bullet's cells of distances to the
//     ball go through too) and Bullet's (its allocator hook) apart, and both per launch. The
//     benchmark fails on any allocation in a steady frame.
// Run: taskset -c 12 build/release/bench/game/basket_frame_bench
// Where a frame allocates: BENCH_TRACE_HEAP=50 (the timed games' frames, launches' too).

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "bench/support/bullet_heap_counter.h"
#include "bench/support/headless_game.h"
#include "bench/support/heap_counter.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/rigidbody.h"
#include "src/autoplay/line_chooser.h"
#include "src/autoplay/scratch_court.h"
#include "src/autoplay/stroke_hand.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"

namespace {

constexpr int kRoundsPerGame = 20;

// Out of line, so a profiler can count it alone.
[[gnu::noinline]] void MeasuredFrame(engine::Host& host, bool traced) {
  std::optional<bench::HeapTrace> trace;
  if (traced) trace.emplace();
  host.Step(engine::FrameClock::kFixedStep);
}

struct Cost {
  long frames = 0, ours = 0, bullets = 0;
  double seconds = 0;
  Cost& operator+=(const Cost& o) {
    frames += o.frames;
    ours += o.ours;
    bullets += o.bullets;
    seconds += o.seconds;
    return *this;
  }
};

struct Tally {
  Cost steady, launches;
  long baskets = 0, swishes = 0, launched = 0;
};

class BasketGames {
 public:
  explicit BasketGames(bench::HeadlessGame& game)
      : game_(game),
        loop_(game.scene.gameLoop),
        ball_(loop_->myBasketballs[0]),
        court_(game.scene),
        hand_(game.Host().Injector()) {}

  // One game from the press of its button to its end window, counted into tally unless none;
  // false when it could not be played.
  bool Play(Tally* tally) {
    engine::Button* start = loop_->myGameState == GameLoop::MyGameState::End
                                ? game_.scene.ui.playAgainButton
                                : game_.scene.ui.playButton;
    if (!Press(start)) return false;
    Tally ignored;
    Tally& t = tally ? *tally : ignored;
    traced_ = tally != nullptr;
    for (int round = 0; Playing(); ++round) {
      // The hoop slides in (the first round's slide is the press's) and the ball is launched.
      int waited = 0;
      Cost before;  // the frame before this one, held back until it is known not to launch
      while (!Thrown() && Playing()) {
        if (++waited > 600) return false;
        const bool launch = !ball_->Object()->ActiveSelf();
        const Cost cost = Frame();
        if (launch && ball_->Object()->ActiveSelf()) {
          // The frame before ended the slide and started the throw's routine.
          t.launches += before;
          t.launches += cost;
          t.launches += Frame();  // the physics world takes the ball in
          ++t.launched;
          before = Cost();
        } else {
          if (round > 0) t.steady += before;
          before = cost;
        }
      }
      if (round > 0) t.steady += before;
      if (!Playing()) break;
      if (round < kRoundsPerGame) DrawLine();
      const size_t rounds = Rounds();
      const int score = loop_->myScore;
      for (int flight = 0;; ++flight) {
        if (flight > 1500) return false;
        const Cost cost = Frame();
        if (!Playing() || Rounds() != rounds) break;  // the round's end: not a steady frame
        t.steady += cost;
      }
      if (loop_->myScore > score) {
        ++t.baskets;
        if (loop_->myScore - score == 2) ++t.swishes;
      }
    }
    game_.Step(30);  // the end window slides in
    return true;
  }

 private:
  bool Playing() const { return loop_->myGameState == GameLoop::MyGameState::Playing; }
  size_t Rounds() const { return loop_->myRounds.size() + size_t(loop_->myRoundsDropped); }
  bool Thrown() const {
    return ball_->Object()->ActiveSelf() && ball_->myRigidBody &&
           ball_->myRigidBody->UseGravity() && ball_->myRigidBody->Velocity().y > 0;
  }

  bool Press(engine::Button* button) {
    const auto c = button->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
    const engine::Vec2 at = (c[0] + c[2]) * 0.5f;
    game_.Host().Injector().Down(7, at);
    game_.Step();
    game_.Host().Injector().Up(7, at);
    for (int i = 0; i < 600; ++i) {
      game_.Step();
      if (Playing()) return true;
    }
    return false;
  }

  // As the built-in player draws: the line chosen for the ball as it rises now, then drawn over
  // the hand's frames (not counted).
  void DrawLine() {
    autoplay::ChooserTiming timing;
    timing.barFromStep = autoplay::StrokeHand::kStepsUntilLineStands;
    const autoplay::BallState seen{ball_->GetTransform().Position(), ball_->myRigidBody->Velocity(),
                                   ball_->myRigidBody->AngularVelocity()};
    const autoplay::Plan plan = autoplay::ChooseLine(court_, seen, timing);
    hand_.Draw(plan.stroke, *game_.scene.mainCamera);
    do {
      hand_.Frame();
      game_.Step();
    } while (hand_.Busy());
  }

  Cost Frame() {
    const long ours = bench::HeapAllocations(), bullets = bench::BulletAllocations();
    const auto from = std::chrono::steady_clock::now();
    MeasuredFrame(game_.Host(), traced_);
    Cost cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    cost.frames = 1;
    cost.ours = bench::HeapAllocations() - ours;
    cost.bullets = bench::BulletAllocations() - bullets;
    return cost;
  }

  bench::HeadlessGame& game_;
  GameLoop* loop_;
  MyBasketball* ball_;
  autoplay::ScratchCourt court_;
  autoplay::StrokeHand hand_;
  bool traced_ = false;  // the warm-up game's frames are not
};

void BM_PlayFrameBasketsNoDraw(benchmark::State& state) {
  std::string error;
  auto game = bench::HeadlessGame::Start(false, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  game->Step(240);  // past the first frames' calls, the windows' opening and the net settling
  MySavedData::Instance()->InstructionsShownOnce = true;
  MySavedData::Instance()->InstructionsShown = true;
  BasketGames games(*game);
  if (!games.Play(nullptr)) {
    state.SkipWithError("the first game could not be played");
    return;
  }
  Tally tally;
  for (auto _ : state) {
    const double before = tally.steady.seconds;
    if (!games.Play(&tally)) {
      state.SkipWithError("a game could not be played");
      return;
    }
    state.SetIterationTime(tally.steady.seconds - before);
  }
  const Cost& steady = tally.steady;
  const double frames = double(steady.frames), baskets = double(tally.baskets);
  const double launched = double(tally.launched);
  state.counters["frames"] = frames;
  state.counters["baskets"] = baskets;
  state.counters["swishes"] = double(tally.swishes);
  state.counters["us_per_frame"] = frames ? steady.seconds * 1e6 / frames : 0;
  state.counters["allocs_per_frame"] = frames ? double(steady.ours) / frames : 0;
  state.counters["bullet_allocs_per_frame"] = frames ? double(steady.bullets) / frames : 0;
  state.counters["allocs_per_basket"] = baskets ? double(steady.ours) / baskets : 0;
  state.counters["bullet_allocs_per_basket"] = baskets ? double(steady.bullets) / baskets : 0;
  state.counters["allocs_per_launch"] = launched ? double(tally.launches.ours) / launched : 0;
  state.counters["bullet_allocs_per_launch"] =
      launched ? double(tally.launches.bullets) / launched : 0;
  if (tally.baskets == 0) state.SkipWithError("no basket was made");
  if (steady.ours > 0 || steady.bullets > 0) {
    const std::string what =
        std::to_string(steady.ours) + " of ours and " + std::to_string(steady.bullets) +
        " of Bullet's in " + std::to_string(steady.frames) + " frames with " +
        std::to_string(tally.baskets) + " baskets, " +
        std::to_string(frames ? steady.seconds * 1e6 / frames : 0) + " µs a frame";
    state.SkipWithError(
        ("steady frames allocated: " + what + " (BENCH_TRACE_HEAP=50 shows where)").c_str());
  }
}
BENCHMARK(BM_PlayFrameBasketsNoDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
