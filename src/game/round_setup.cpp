// Laying out a round: the hoop's side, column, height and angle from the score, the gem, gravity,
// and the launch of the round's balls once the hoop has slid into place.

#include <algorithm>

#include "engine/flow/random.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"

namespace {
constexpr float kBallStaggerSeconds = 0.25f;
}  // namespace

// Both ends are included: -2 to 1 gives -2, -1, 0, 1. With min above max the list comes back
// empty, which MyRandomPosition must not be handed.
std::vector<int> GameLoop::MyCreatePossiblePositions(int min, int max) {
  std::vector<int> positions;
  if (min > max) return positions;
  positions.reserve(size_t(max - min + 1));
  for (int x = min; x <= max; ++x) positions.push_back(x);
  return positions;
}

// Draws without replacement: the picked entry is erased from the caller's list, so balls sharing a
// list get different columns. Range leaves its upper bound out, which keeps the index inside the
// list.
int GameLoop::MyRandomPosition(std::vector<int>& possiblePositions) {
  ENGINE_ASSERT(!possiblePositions.empty(),
                "MyRandomPosition needs at least one position to pick.");
  const int index = engine::Random::Current().Range(0, int(possiblePositions.size()));
  const int position = possiblePositions[size_t(index)];
  possiblePositions.erase(possiblePositions.begin() + index);
  return position;
}

// Sets up and records the round at once, then leaves the throwing to MyLaunchBalls, which runs as
// the slide's completion callback. Without a basket object the round is recorded but no ball is
// launched.
void GameLoop::MyThrowBasketBalls() {
  engine::Random& chance = engine::Random::Current();
  LaunchRecord record;
  myNumColliderHits = 0;
  const bool offerGem = chance.Value() > 0.5f;
  if (myGem) myGem->MyEnable(offerGem);
  for (MyBasketball* ball : myBasketballs)
    if (ball) ball->MyReset();
  if (myEntireBasket)
    if (auto* burst = myEntireBasket->GetComponent<engine::ParticleSystem>()) burst->Stop();
  if (myDrawLine2D) myDrawLine2D->MyResetColliders();
  myBallsMade.clear();

  const int score = myScore;
  // Below 5 points the hoop stays in column 0; from 5 on it may stand up to 8 columns out on its
  // side. Its height starts to vary at 15.
  const int reach = score < 5 ? 0 : 8;
  const int heightRange = score < 15 ? 0 : 4;
  myNumBalls = 1;
  myBasketPositionsX = MyCreatePossiblePositions(0, reach);
  // k counts eighth turns: 0, 1 and 2 give 0, 45 and 89 degrees. Below 5 points it stays 2, from 5
  // to 9 it is 1 or 2, and from 10 on it is 0, 1 or 2.
  int k = 2;
  if (score >= 10)
    k = chance.Range(0, 3);
  else if (score >= 5)
    k = chance.Range(1, 3);
  // A quarter turn is drawn one degree short of square.
  float angle = k == 2 ? 89.0f : 45.0f * float(k);
  // The hoop changes sides every round, except that a score of 0 puts it on the left.
  const bool left = score == 0 ? true : !myLastBasketOnLeft;
  myLastBasketOnLeft = left;
  record.forceX = 0;
  mySpeed = 5;
  if (left) {
    myBasketPositionsX = MyCreatePossiblePositions(-reach, 0);
    angle = -angle;
  }
  myBasketX = MyRandomPosition(myBasketPositionsX);
  // Balls start 4 to 10 columns from the hoop, cut off at column 8. A left hoop at -8 gives -4 to
  // 2 and one at 0 gives 4 to 8, so at least five columns remain to draw from.
  if (left)
    myBallPositionsX = MyCreatePossiblePositions(myBasketX + 4, std::min(8, myBasketX + 10));
  else
    myBallPositionsX = MyCreatePossiblePositions(std::max(myBasketX - 10, -8), myBasketX - 4);
  // The added 1 makes the top height reachable: a range of 4 gives -4 to 4, and a range of 0 gives
  // only 0.
  const int height = chance.Range(-heightRange, heightRange + 1);
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::TryCurrent())
    world->SetGravity({0, -9.8f * mySpeed, 0});
  record.drop = false;

  // The log is bounded: the oldest round makes room for the new one, and the counter remembers how
  // many have gone.
  if (myRounds.size() == kKeptRounds) {
    myRounds.pop_front();
    ++myRoundsDropped;
  }
  MyRoundRecord& round = myRounds.emplace_back();
  round.score = score;
  round.left = left;
  round.hoopColumn = myBasketX;
  round.hoopHeight = height;
  round.hoopAngle = angle;
  // Copied before any draw, so the record keeps the full choice although MyLaunchBalls takes
  // entries out of the list.
  round.ballColumns = myBallPositionsX;
  round.gem = offerGem;

  if (!myEntireBasket) return;
  // The callback holds its own copy of the record, because the local one is gone before the slide
  // ends.
  engine::TweenLocalPosition(*myEntireBasket, {float(myBasketX), float(height), 0},
                             kHoopSlideSeconds, [this, record] { MyLaunchBalls(record); });
  engine::TweenLocalRotation(*myEntireBasket, {0, angle, 0}, kHoopSlideSeconds);
}

void GameLoop::MyLaunchBalls(const LaunchRecord& record) {
  for (int i = 0; i < myNumBalls && i < int(myBasketballs.size()); ++i) {
    MyBasketball* ball = myBasketballs[size_t(i)];
    // The draw is made even when the next step replaces its result.
    int column = MyRandomPosition(myBallPositionsX);
    // The first round of a game always throws from the same column, so it plays the same way.
    if (myScore == 0) column = 4;
    // The last record is this round's, appended before the slide began.
    if (!myRounds.empty()) myRounds.back().thrownColumns.push_back(column);
    const float delay = kBallStaggerSeconds * float(i);
    if (record.drop)
      StartRoutine(MyDropBall(ball, column, record.forceX, delay));
    else
      StartRoutine(MyThrowBall(ball, column, record.forceX, delay));
  }
}

// The routines hold the ball by handle across their wait: it reads as none if the ball is gone.
engine::Routine GameLoop::MyThrowBall(MyBasketball* ball, int positionX, float forceX,
                                      float delay) {
  const engine::Handle<MyBasketball> held(ball);
  co_await engine::WaitSeconds{delay};
  if (MyBasketball* b = held.Get()) b->MyThrow(positionX, forceX, delay);
}

engine::Routine GameLoop::MyDropBall(MyBasketball* ball, int positionX, float forceX, float delay) {
  const engine::Handle<MyBasketball> held(ball);
  co_await engine::WaitSeconds{delay};
  if (MyBasketball* b = held.Get()) b->MyDrop(positionX, forceX, delay);
}
