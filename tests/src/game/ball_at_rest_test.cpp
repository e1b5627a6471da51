// Near a wall the hoop leaves gaps narrower than a ball: between the turned backboard and the
// wall, between the rim and the wall. A ball dropped into them, or balanced on the board's top,
// comes to rest there; the game then judges it as landed, so it goes on or ends and never freezes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/device_profile.h"
#include "src/game/ball_rest_watch.h"
#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec3;
using GameState = GameLoop::MyGameState;

class BallAtRest : public testing::TestWithParam<std::string> {};

TEST_P(BallAtRest, AWedgedBallIsJudgedAndTheGameNeverFreezes) {
  game_test::GameTestScene s(GetParam());
  MySavedData::Instance()->InstructionsShownOnce = true;
  s.Step(25);
  MySavedData::Instance()->InstructionsShown = true;
  int drops = 0, rested = 0;
  for (int column : {-8, -7, 7, 8}) {
    for (float angle : {-89.f, 0.f, 89.f}) {
      // Onto the middle of the board's top, then from the wall in across the gaps by its side.
      for (float fromWall : {0.f, 1.f, 1.5f, 2.f, 3.f}) {
        SCOPED_TRACE(testing::Message() << "column " << column << ", " << angle << "°, "
                                        << (fromWall ? fromWall : -1) << " from the wall");
        engine::Button* play =
            s.loop->myGameState == GameState::Intro ? s.g.ui.playButton : s.g.ui.playAgainButton;
        if (s.loop->myGameState != GameState::Playing) s.Press(play);
        ASSERT_TRUE(s.UntilThrown());
        s.g.hoop->GetTransform().SetLocalPosition({float(column), 0, 0});
        s.g.hoop->GetTransform().SetLocalEulerAngles({0, angle, 0});
        s.Step();
        const Vec3 hoop = s.g.rim->GetTransform().Position();
        const engine::GameObject* wall = column < 0 ? s.g.leftSide : s.g.rightSide;
        const float inwards = column < 0 ? 1.f : -1.f;
        const float wallFace =
            wall->GetTransform().Position().x + inwards * game_scene::kSideMargin;
        const Vec3 board = s.g.backboard->GetTransform().Position();
        const Vec3 drop = fromWall == 0 ? board + Vec3(0, 4, 0)
                                        : Vec3(wallFace + inwards * fromWall, hoop.y + 5, 0);
        if (fromWall == 0 && std::abs(angle) != 89) continue;  // the board is out of the plane
        s.ball->GetTransform().SetPosition(drop);
        s.ball->myRigidBody->SetVelocity({0, 0, 0});
        s.ball->myRigidBody->SetAngularVelocity({0, 0, 0});
        const size_t rounds = s.loop->myRounds.size();
        bool still = false;
        Vec3 last = drop;
        const bool judged = s.Until(
            [&] {
              const Vec3 now = s.ball->GetTransform().Position();
              if (s.ball->Object()->ActiveSelf() && glm::distance(now, last) < 1e-4f) still = true;
              last = now;
              return s.loop->myGameState == GameState::End || s.loop->myRounds.size() > rounds;
            },
            4 + BallRestWatch::kRestSeconds);
        ASSERT_TRUE(judged) << "the ball rests at (" << last.x << ", " << last.y << ")";
        ++drops;
        rested += still;
        if (s.loop->myGameState == GameState::End) s.Step(25);  // the end window slides in
      }
    }
  }
  EXPECT_GT(rested, 0) << "no drop came to rest: the test drops where nothing wedges";
  EXPECT_EQ(drops, 4 * (3 * 4 + 2));
}

std::vector<std::string> Profiles() {
  std::vector<std::string> names;
  for (const engine::DeviceProfile& p : engine::DeviceProfiles()) names.push_back(p.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Phones, BallAtRest, testing::ValuesIn(Profiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
