// The same game with the same seed and the same fingers gives the same positions, to the bit, in
// two runs of one build: nothing in the frame depends on addresses, wall time or leftovers of an
// earlier run.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "src/game/game_loop.h"
#include "tests/support/game_harness.h"

namespace {
using engine::Vec3;

// Every body's pose and every cloth node, as raw bytes.
std::vector<unsigned char> Snapshot(engine::Scene& scene) {
  std::vector<unsigned char> bytes;
  auto put = [&](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  for (engine::Rigidbody* r : scene.FindObjectsOfType<engine::Rigidbody>(true)) {
    const Vec3 p = r->GetTransform().Position();
    const engine::Quat q = r->GetTransform().Rotation();
    put(&p, sizeof p);
    put(&q, sizeof q);
  }
  for (engine::Cloth* c : scene.FindObjectsOfType<engine::Cloth>(true))
    put(c->Vertices().data(), c->Vertices().size() * sizeof(Vec3));
  return bytes;
}

std::vector<unsigned char> Play(int frames) {
  test_support::GameHarness game({.device = "iphone-x", .seed = 7});
  // A real game: play, the first ball thrown from its column, a stroke drawn across its path
  // (which also lets the first-game overlay release it), then `frames` frames of the game.
  game.Step(5);
  GameLoop::Instance()->MyPlayGame();
  for (int i = 0; i < 300 && GameLoop::Instance()->myInstructionsState !=
                                 GameLoop::MyInstructionsState::Showing;
       ++i)
    game.Step();
  game.Swipe({200, 900}, {900, 1100}, 10);
  game.Step(frames);
  EXPECT_FALSE(GameLoop::Instance()->myRounds.empty());
  EXPECT_GT(GameLoop::Instance()->myNumLinesDrawn, 0);
  return Snapshot(game.app().GetScene());
}

TEST(GameDeterminism, TwoRunsGiveBitIdenticalPositionsAfterAThousandFrames) {
  const std::vector<unsigned char> first = Play(1000);
  // Something made and freed in between, so the second run's objects sit elsewhere in memory.
  std::vector<std::vector<int>> stir(100, std::vector<int>(37));
  const std::vector<unsigned char> second = Play(1000);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);
}

}  // namespace
