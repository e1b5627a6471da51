// The autoplay player in the real game on every phone: it starts the game with the play button,
// draws past the first game's overlay, and scores every throw of an easy start until it lets the
// game go at its score limit; its tally follows what happened.

#include <gtest/gtest.h>

#include "engine/render/device_profile.h"
#include "src/autoplay/player.h"
#include "tests/src/game/game_test_scene.h"

namespace {

class PlayerOnEveryPhone : public testing::TestWithParam<const char*> {};

TEST_P(PlayerOnEveryPhone, ScoresTheFirstRoundsAndLetsTheGameGoAtItsLimit) {
  game_test::GameTestScene s(GetParam(), /*seed=*/7);
  autoplay::Player player(s.app, s.g, {.maxScore = 6, .games = 1});
  const bool over = s.Until([&] { return player.GetTally().games == 1; }, /*seconds=*/120);
  ASSERT_TRUE(over) << "state " << int(s.loop->myGameState) << ", score " << s.loop->myScore;
  const autoplay::Tally& tally = player.GetTally();
  EXPECT_GE(s.loop->myScore, 6);
  EXPECT_EQ(tally.best, s.loop->myScore);
  EXPECT_EQ(tally.baskets, tally.rounds) << "a throw missed before the limit";
  EXPECT_GE(tally.rounds, 3);
  EXPECT_EQ(tally.bandRounds[0] + tally.bandRounds[1], tally.rounds);
  EXPECT_EQ(tally.stuck, 0);
  // The game ended at a miss the player let happen: one game, back at the end window.
  EXPECT_EQ(s.loop->myGameState, GameLoop::MyGameState::End);
}

INSTANTIATE_TEST_SUITE_P(Phones, PlayerOnEveryPhone,
                         testing::Values("pixel-7", "galaxy-s20", "iphone-se", "iphone-14-pro",
                                         "iphone-x", "ipad-9", "moto-e"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
