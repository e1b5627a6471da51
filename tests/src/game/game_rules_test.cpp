// The game's pure rules on a bare game loop and ball: round layouts by score, column lists, the
// launch speed, the spin, basket detection by the two sensors, and line-hit counting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"
#include "engine/render/mesh_renderer.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/lines/draw_line_2d.h"

namespace {
using engine::Vec3;

// A game loop with no playfield: the round set-up only computes and records.
struct BareLoop {
  engine::App app;
  engine::PhysicsWorld physics{app};
  GameLoop* loop = nullptr;
  BareLoop() {
    GameLoop::ResetForTesting();
    MySavedData::ResetForTesting();
    app.LoadScene(
        [&](engine::Scene& s) { loop = s.CreateObject("GameLoop")->AddComponent<GameLoop>(); });
  }
  ~BareLoop() { app.Shutdown(); }
  // One set-up at the given score, as the next round of a running game.
  const MyRoundRecord& SetUp(int score) {
    loop->myScore = score;
    loop->MyThrowBasketBalls();
    return loop->myRounds.back();
  }
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int x = from; x <= to; ++x) v.push_back(x);
  return v;
}

TEST(ColumnLists, HoldEveryColumnBetweenTheBoundsAndPicksRemoveWhatTheyTake) {
  EXPECT_EQ(GameLoop::MyCreatePossiblePositions(-2, 2), Range(-2, 2));
  EXPECT_EQ(GameLoop::MyCreatePossiblePositions(-4, -4), std::vector<int>{-4});
  EXPECT_TRUE(GameLoop::MyCreatePossiblePositions(3, 2).empty());

  BareLoop b;
  std::set<int> seen;
  for (int round = 0; round < 60; ++round) {
    std::vector<int> list = Range(4, 8);
    std::vector<int> taken;
    while (!list.empty()) taken.push_back(GameLoop::MyRandomPosition(list));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, Range(4, 8)) << "each column once";
    std::vector<int> again = Range(4, 8);
    seen.insert(GameLoop::MyRandomPosition(again));
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8})) << "every column can come first";
}

// The layout rules by score, checked on many seeded rounds of each band: the hoop's columns,
// heights and angles, the side, and the ball columns that follow from the hoop's column.
TEST(RoundLayout, FollowsTheScoreBandsOverManyRounds) {
  struct Band {
    int score;
    int reach;               // hoop columns 0 … reach on its side
    std::set<float> angles;  // without the side's sign
    int heightRange;         // heights −range … range
  };
  const Band bands[] = {
      {1, 0, {89}, 0},         {4, 0, {89}, 0},         {5, 8, {45, 89}, 0},
      {9, 8, {45, 89}, 0},     {10, 8, {0, 45, 89}, 0}, {14, 8, {0, 45, 89}, 0},
      {15, 8, {0, 45, 89}, 4}, {40, 8, {0, 45, 89}, 4},
  };
  for (const Band& band : bands) {
    BareLoop b;
    b.loop->myLastBasketOnLeft = true;
    std::set<int> columns, heights;
    std::set<float> angles;
    bool lastLeft = true;
    for (int i = 0; i < 300; ++i) {
      const MyRoundRecord& r = b.SetUp(band.score);
      EXPECT_NE(r.left, lastLeft) << band.score << ": the sides alternate";
      lastLeft = r.left;
      EXPECT_EQ(r.score, band.score);
      const int side = r.left ? -1 : 1;
      EXPECT_GE(r.hoopColumn * side, 0) << band.score;
      EXPECT_LE(r.hoopColumn * side, band.reach) << band.score;
      EXPECT_LE(std::abs(r.hoopHeight), band.heightRange) << band.score;
      EXPECT_TRUE(r.hoopAngle == 0 || (r.hoopAngle > 0) == !r.left) << band.score;
      const std::vector<int> balls = r.left
                                         ? Range(r.hoopColumn + 4, std::min(8, r.hoopColumn + 10))
                                         : Range(std::max(r.hoopColumn - 10, -8), r.hoopColumn - 4);
      EXPECT_EQ(r.ballColumns, balls) << band.score << " hoop " << r.hoopColumn;
      columns.insert(r.hoopColumn * side);
      heights.insert(r.hoopHeight);
      angles.insert(std::abs(r.hoopAngle));
      EXPECT_EQ(b.loop->myNumBalls, 1);
      EXPECT_EQ(b.loop->myNumColliderHits, 0);
      EXPECT_EQ(b.loop->mySpeed, 5);
      EXPECT_EQ(b.physics.Gravity(), Vec3(0, -49, 0));
    }
    EXPECT_EQ(columns.size(), size_t(band.reach + 1)) << band.score;
    EXPECT_EQ(heights.size(), size_t(2 * band.heightRange + 1)) << band.score;
    EXPECT_EQ(angles, band.angles) << band.score;
  }
}

// Every game opens with the hoop on the left at column 0, turned −89°, whatever came before; the
// second round goes right, +89°, with the balls 4 to 8 columns left of it.
TEST(RoundLayout, EveryGameOpensOnTheLeftAndTheSecondRoundGoesRight) {
  BareLoop b;
  for (bool lastLeft : {true, false}) {
    b.loop->myLastBasketOnLeft = lastLeft;
    const MyRoundRecord first = b.SetUp(0);
    EXPECT_TRUE(first.left);
    EXPECT_EQ(first.hoopColumn, 0);
    EXPECT_EQ(first.hoopHeight, 0);
    EXPECT_EQ(first.hoopAngle, -89);
    EXPECT_EQ(first.ballColumns, Range(4, 8));
    for (int score : {1, 2}) {
      b.loop->myLastBasketOnLeft = true;
      const MyRoundRecord second = b.SetUp(score);
      EXPECT_FALSE(second.left);
      EXPECT_EQ(second.hoopColumn, 0);
      EXPECT_EQ(second.hoopAngle, 89);
      EXPECT_EQ(second.ballColumns, Range(-8, -4));
    }
  }
}

// A long session keeps the last rounds and a count of the rest, so its memory stays put.
TEST(RoundLayout, KeepsAWindowOfRecentRoundsAndCountsTheOnesDropped) {
  BareLoop b;
  const size_t kept = GameLoop::kKeptRounds;
  for (size_t i = 0; i < kept; ++i) b.SetUp(int(i));
  EXPECT_EQ(b.loop->myRounds.size(), kept);
  EXPECT_EQ(b.loop->myRoundsDropped, 0);
  for (size_t i = kept; i < 3 * kept + 7; ++i) b.SetUp(int(i));
  ASSERT_EQ(b.loop->myRounds.size(), kept);
  EXPECT_EQ(b.loop->myRoundsDropped, long(2 * kept + 7));
  EXPECT_EQ(b.loop->myRounds.front().score, int(2 * kept + 7)) << "the oldest kept";
  EXPECT_EQ(b.loop->myRounds.back().score, int(3 * kept + 6)) << "the latest";
}

TEST(RoundLayout, OffersTheGemInAboutHalfOfTheRounds) {
  BareLoop b;
  int offered = 0;
  for (int i = 0; i < 1000; ++i) offered += b.SetUp(3).gem ? 1 : 0;
  EXPECT_GT(offered, 430);
  EXPECT_LT(offered, 570);
}

TEST(Basketball, LaunchSpeedJustReachesTheJumpHeight) {
  EXPECT_FLOAT_EQ(MyBasketball::CalculateJumpSpeed(10, 49), std::sqrt(2 * 10 * 49.0f));
  EXPECT_FLOAT_EQ(MyBasketball::CalculateJumpSpeed(-10, -49), std::sqrt(2 * 10 * 49.0f));
  EXPECT_EQ(MyBasketball::CalculateJumpSpeed(0, 49), 0);
}

struct BallScene {
  engine::App app;
  engine::PhysicsWorld physics{app};
  MyBasketball* ball = nullptr;
  engine::Collider* top = nullptr;
  engine::Collider* bottom = nullptr;
  BallScene() {
    GameLoop::ResetForTesting();
    app.LoadScene([&](engine::Scene& s) {
      s.CreateObject("GameLoop")->AddComponent<GameLoop>();
      engine::GameObject* o = s.CreateObject("Ball");
      o->AddComponent<engine::Rigidbody>();
      ball = o->AddComponent<MyBasketball>();
      engine::GameObject* sensors = s.CreateObject("Sensors", o);
      top = s.CreateObject("Top", sensors)->AddComponent<engine::SphereCollider>();
      bottom = s.CreateObject("Bottom", sensors)->AddComponent<engine::SphereCollider>();
      ball->myColliders = sensors;
      ball->myTopCollider = top;
      ball->myBottomCollider = bottom;
    });
  }
  ~BallScene() { app.Shutdown(); }
};

TEST(Basketball, SpinsAtMinusTwoOrNotAtAllAboutEachAxis) {
  BallScene s;
  std::set<std::tuple<float, float, float>> spins;
  for (int i = 0; i < 400; ++i) {
    s.ball->MyAddRandomSpin();
    const Vec3 w = s.ball->myRigidBody->AngularVelocity();
    spins.insert({w.x, w.y, w.z});
  }
  std::set<std::tuple<float, float, float>> expected;
  for (float x : {-2.0f, 0.0f})
    for (float y : {-2.0f, 0.0f})
      for (float z : {-2.0f, 0.0f}) expected.insert({x, y, z});
  EXPECT_EQ(spins, expected);
}

// The ball scores when its top sensor enters the hoop's trigger after its bottom sensor did, and
// only then; the flag of the bottom sensor lasts the flight, and a reset re-arms everything.
TEST(Basketball, ScoresOnlyWhenTheTopSensorFollowsTheBottomOne) {
  BallScene s;
  GameLoop& loop = *GameLoop::Instance();
  s.ball->MyReset();
  EXPECT_TRUE(s.ball->myIsSwish);
  s.ball->MyBallHitBasket(s.top);  // rising through: the top sensor first
  EXPECT_FALSE(s.ball->myMadeBasket);
  s.ball->MyBallHitBasket(s.bottom);
  EXPECT_TRUE(s.ball->myBasketBallIsInBasket);
  EXPECT_FALSE(s.ball->myMadeBasket);
  s.ball->MyBallHitBasket(s.top);  // and back down
  EXPECT_TRUE(s.ball->myMadeBasket);
  EXPECT_EQ(loop.myScore, 2) << "untouched: a swish";
  s.ball->MyBallHitBasket(s.top);
  EXPECT_EQ(loop.myScore, 2) << "a ball scores once a round";
  s.ball->MyReset();
  EXPECT_FALSE(s.ball->myMadeBasket);
  EXPECT_FALSE(s.ball->myBasketBallIsInBasket);
  EXPECT_FALSE(s.ball->Object()->ActiveSelf());
}

TEST(Basketball, StopAndStartKeepTheMotion) {
  BallScene s;
  engine::Rigidbody& body = *s.ball->Object()->GetComponent<engine::Rigidbody>();
  body.SetVelocity({3, -4, 0});
  body.SetAngularVelocity({-2, 0, -2});
  s.ball->MyStop();
  EXPECT_EQ(body.Velocity(), Vec3(0));
  EXPECT_FALSE(body.UseGravity());
  s.ball->MyStart();
  EXPECT_EQ(body.Velocity(), Vec3(3, -4, 0));
  EXPECT_EQ(body.AngularVelocity(), Vec3(-2, 0, -2));
  EXPECT_TRUE(body.UseGravity());
}

// Line hits count per round: the first myNumBalls − 1 leave the line whole, the next breaks it
// (collider and renderer off), and a broken bar stays broken.
TEST(LineHits, BreakTheLineOnceTheRoundHasHadAsManyAsItHasBalls) {
  for (int balls : {1, 2}) {
    engine::App app;
    engine::PhysicsWorld physics{app};
    GameLoop::ResetForTesting();
    GameLoop* loop = nullptr;
    engine::GameObject* bar = nullptr;
    app.LoadScene([&](engine::Scene& s) {
      loop = s.CreateObject("GameLoop")->AddComponent<GameLoop>();
      loop->myDrawLine2D = s.CreateObject("Lines")->AddComponent<DrawLine2D>();
      bar = s.CreateObject("Bar");
      bar->AddComponent<engine::BoxCollider>();
      bar->AddComponent<engine::MeshRenderer>();
    });
    loop->myNumBalls = balls;
    auto* collider = bar->GetComponent<engine::BoxCollider>();
    for (int hit = 1; hit <= 3; ++hit) {
      loop->MyHitLine(bar);
      EXPECT_EQ(collider->Enabled(), hit < balls) << balls << " balls, hit " << hit;
      EXPECT_EQ(bar->GetComponent<engine::MeshRenderer>()->Enabled(), hit < balls);
    }
    EXPECT_EQ(loop->myNumColliderHits, 3);
    app.Shutdown();
  }
}

}  // namespace
