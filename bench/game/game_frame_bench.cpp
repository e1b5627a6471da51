// Frames of the real game without drawing, as `bankshot --headless --no-render` runs them: logic,
// physics, the interface's layout and its pointer dispatch. Counter: heap allocations per frame
// (none is the target).
//   BM_IntroFrameNoDraw: the intro, settled.
//   BM_PlayFrameBallHeldNoDraw: the first game's ball held at its apex under the overlay, the
//     hand sweeping.
//   BM_PlayFrameInFlightNoDraw: a hundred games of a returning player after one untimed: each
//     throw timed from the launch to the game's end (the ball off a drawn line, or past it, and
//     onto the court), the set-up and the windows' slides untimed. Also the process's peak memory
//     after them. Allocations are counted apart for the frames in flight (contacts, bursts,
//     sounds, Bullet's own: none allowed, the benchmark fails on one) and for the frame that ends
//     the game and starts the end window's animations.
//   BM_PlayFrameFeedbackNoDraw: rounds in which the ball takes the gem and then drops through
//     the hoop clean: the frames from the gem to the popup's end, with the gem flying to its
//     counter, the points rising, the score bumping and the swish's bursts, with the net's cloth
//     off (none may allocate once the first round has played; the benchmark fails on one).
//   BM_InterfaceRaycastAtPlay: the interface ray cast a tap makes, at the play button.
// Run: build/release/bench/game/game_frame_bench
// Instructions of the frame alone (repeatable on a busy machine):
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
//     build/release/bench/game/game_frame_bench --benchmark_filter=Frame --benchmark_min_time=0.1
//   (one command line)

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "bench/support/bullet_heap_counter.h"
#include "bench/support/headless_game.h"
#include "bench/support/heap_counter.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/game/my_feedback.h"
#include "src/game/my_gem.h"

namespace {

std::unique_ptr<bench::HeadlessGame> SettledGame(benchmark::State& state) {
  std::string error;
  auto game = bench::HeadlessGame::Start(false, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  // Past the first frames' calls, the windows' opening animations and the net settling.
  game->Step(240);
  return game;
}

// Out of line, so a profiler can count it alone.
[[gnu::noinline]] void MeasuredFrame(engine::Host& host) {
  const bench::HeapTrace trace;
  host.Step(engine::FrameClock::kFixedStep);
}

void BM_IntroFrameNoDraw(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  const long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    MeasuredFrame(game->Host());
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
}
BENCHMARK(BM_IntroFrameNoDraw)->Unit(benchmark::kMicrosecond);

engine::Vec2 Centre(engine::Button* button) {
  const auto c = button->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}

// Pressed and released at its centre through the fingers, then the frames run until done holds.
template <class Done>
bool PressUntil(bench::HeadlessGame& game, engine::Button* button, Done done, int maxFrames) {
  const engine::Vec2 at = Centre(button);
  game.Host().Injector().Down(7, at);
  game.Step();
  game.Host().Injector().Up(7, at);
  for (int i = 0; i < maxFrames; ++i) {
    game.Step();
    if (done()) return true;
  }
  return false;
}

void BM_PlayFrameBallHeldNoDraw(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  GameLoop* loop = game->scene.gameLoop;
  if (!PressUntil(
          *game, game->scene.ui.playButton,
          [&] { return loop->myInstructionsState == GameLoop::MyInstructionsState::Showing; },
          600)) {
    state.SkipWithError("the first game's overlay did not come");
    return;
  }
  game->Step(60);
  const long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    MeasuredFrame(game->Host());
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
  if (loop->myGameState != GameLoop::MyGameState::Playing) state.SkipWithError("not playing");
}
BENCHMARK(BM_PlayFrameBallHeldNoDraw)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameInFlightNoDraw(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  MySavedData::Instance()->InstructionsShownOnce = true;
  MySavedData::Instance()->InstructionsShown = true;
  GameLoop* loop = game->scene.gameLoop;
  MyBasketball* ball = loop->myBasketballs[0];
  auto screenOf = [&](engine::Vec2 rules) {
    const engine::Vec3 world =
        game->scene.rulesFrame->GetTransform().TransformPoint({rules.x, rules.y, 0});
    const engine::Vec3 p = game->scene.mainCamera->WorldToScreenPoint(world);
    return engine::Vec2(p.x, p.y);
  };
  long frames = 0, flightAllocations = 0, endAllocations = 0;
  long bulletInFrames = 0;
  double seconds = 0;
  // One game from the press to the end window; false when no ball was thrown.
  auto playGame = [&](bool measured) {
    engine::Button* start = loop->myGameState == GameLoop::MyGameState::End
                                ? game->scene.ui.playAgainButton
                                : game->scene.ui.playButton;
    const bool thrown = PressUntil(
        *game, start,
        [&] {
          return ball->Object()->ActiveSelf() && ball->myRigidBody &&
                 ball->myRigidBody->Velocity().y > 0;
        },
        600);
    if (!thrown) return false;
    // A line across the lower half, as a player draws one while the ball rises.
    auto& fingers = game->Host().Injector();
    fingers.Down(1, screenOf({-6, -6}));
    game->Step();
    fingers.Move(1, screenOf({6, -8}));
    game->Step();
    fingers.Up(1, screenOf({6, -8}));
    const auto from = std::chrono::steady_clock::now();
    long thisGame = 0;
    while (loop->myGameState == GameLoop::MyGameState::Playing && thisGame < 1200) {
      const long allocatedBefore = bench::HeapAllocations();
      const long bulletBefore = bench::BulletAllocations();
      MeasuredFrame(game->Host());
      ++thisGame;
      if (!measured) continue;
      const long allocated = bench::HeapAllocations() - allocatedBefore;
      const bool inFlight = loop->myGameState == GameLoop::MyGameState::Playing;
      (inFlight ? flightAllocations : endAllocations) += allocated;
      if (inFlight) bulletInFrames += bench::BulletAllocations() - bulletBefore;
    }
    if (measured) {
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
      state.SetIterationTime(took);
      seconds += took;
      frames += thisGame;
    }
    game->Step(30);  // the end window slides in
    return true;
  };
  // A first game untimed: Bullet's pools and arrays grow to what a game needs once.
  if (!playGame(false)) {
    state.SkipWithError("no ball was thrown");
    return;
  }
  for (auto _ : state) {
    if (!playGame(true)) {
      state.SkipWithError("no ball was thrown");
      return;
    }
  }
  state.counters["frames"] = double(frames);
  state.counters["us_per_frame"] = frames ? seconds * 1e6 / double(frames) : 0;
  state.counters["allocs_in_flight"] = double(flightAllocations);
  state.counters["allocs_per_game_end"] = double(endAllocations) / double(state.iterations());
  state.counters["bullet_allocs_in_flight"] = double(bulletInFrames);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
  if (flightAllocations > 0 || bulletInFrames > 0)
    state.SkipWithError("frames in flight allocated (BENCH_TRACE_HEAP=50 shows where)");
}
BENCHMARK(BM_PlayFrameInFlightNoDraw)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

void BM_PlayFrameFeedbackNoDraw(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  MySavedData::Instance()->InstructionsShownOnce = true;
  MySavedData::Instance()->InstructionsShown = true;
  GameLoop* loop = game->scene.gameLoop;
  MyBasketball* ball = loop->myBasketballs[0];
  auto* gem = game->scene.gem->GetComponent<MyGem>();
  // The net's cloth off: the ball held under the hoop while the points rise keeps the cloth in
  // Bullet's soft body passes, which is the physics' cost, not these effects' (basket_frame_bench
  // measures baskets through the net).
  if (auto* cloth = game->scene.net->GetComponent<engine::Cloth>()) cloth->SetEnabled(false);
  auto thrown = [&] {
    return ball->Object()->ActiveSelf() && ball->myRigidBody && ball->myRigidBody->Velocity().y > 0;
  };
  long frames = 0, allocations = 0;
  double seconds = 0, total = 0;
  auto measure = [&](bool counted, int n) {
    for (int i = 0; i < n; ++i) {
      const long before = bench::HeapAllocations();
      const auto from = std::chrono::steady_clock::now();
      MeasuredFrame(game->Host());
      if (!counted) continue;
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
      allocations += bench::HeapAllocations() - before;
      ++frames;
    }
  };
  // One round: the gem taken on the way up, then a clean drop through the hoop.
  auto playRound = [&](bool counted) {
    if (loop->myGameState != GameLoop::MyGameState::Playing) {
      engine::Button* start = loop->myGameState == GameLoop::MyGameState::End
                                  ? game->scene.ui.playAgainButton
                                  : game->scene.ui.playButton;
      if (!PressUntil(*game, start, thrown, 600)) return false;
    } else {
      int waited = 0;
      while (!thrown() && waited++ < 600) game->Step();
      if (!thrown()) return false;
    }
    gem->MyEnable(true);
    ball->GetTransform().SetPosition(game->scene.gem->GetTransform().Position() +
                                     engine::Vec3(0, -3, 0));
    ball->myRigidBody->SetVelocity({0, 25, 0});
    const float step = engine::FrameClock::kFixedStep;
    measure(counted, int(MyFeedback::kGemFlightSeconds / step) + 15);
    ball->GetTransform().SetPosition(game->scene.rim->GetTransform().Position() +
                                     engine::Vec3(0, 4, 0));
    ball->myRigidBody->SetVelocity({0, 0, 0});
    ball->myIsSwish = true;
    for (int i = 0; i < 100 && !ball->myMadeBasket; ++i) measure(counted, 1);
    if (!ball->myMadeBasket) return false;
    // Held under the hoop while the points rise, so the next round's set-up (the rules' own
    // lists, untimed as in the flights above) stays out of the measured frames.
    ball->MyStop();
    measure(counted, int(MyFeedback::kPopupSeconds / step) + 5);
    ball->MyStart();
    const size_t rounds = loop->myRounds.size() + loop->myRoundsDropped;
    for (int i = 0; i < 300 && loop->myRounds.size() + loop->myRoundsDropped == rounds; ++i)
      game->Step();
    return true;
  };
  if (!playRound(false)) {
    state.SkipWithError("no round was played");
    return;
  }
  for (auto _ : state) {
    if (!playRound(true)) {
      state.SkipWithError("no round was played");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    seconds = 0;
  }
  state.counters["frames"] = double(frames);
  state.counters["us_per_frame"] = frames ? total * 1e6 / double(frames) : 0;
  state.counters["allocs_in_feedback"] = double(allocations);
  if (allocations > 0)
    state.SkipWithError("feedback frames allocated (BENCH_TRACE_HEAP=50 shows where)");
}
BENCHMARK(BM_PlayFrameFeedbackNoDraw)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

void BM_InterfaceRaycastAtPlay(benchmark::State& state) {
  auto game = SettledGame(state);
  if (!game) return;
  const auto corners =
      game->scene.ui.playButton->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
  const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  std::vector<engine::UiRaycastHit> hits;
  const long before = bench::HeapAllocations();
  long casts = 0;
  for (auto _ : state) {
    game->Host().Canvas().RaycastAll(centre, hits);
    benchmark::DoNotOptimize(hits.data());
    ++casts;
  }
  state.counters["hits"] = double(hits.size());
  state.counters["allocs_per_cast"] = double(bench::HeapAllocations() - before) / double(casts);
}
BENCHMARK(BM_InterfaceRaycastAtPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
