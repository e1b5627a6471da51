// The first game's hand shows a stroke that scores: the stroke is read off the hand as the
// overlay draws it (where its fingertip starts and ends a sweep, in pixels), drawn with a finger
// as the player's line, and the held ball bounces off it down through the hoop, on phones of
// several shapes and with the ball spinning several ways.

#include <ostream>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "src/game/tutorial_stroke.h"
#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec2;
using game_test::GameTestScene;

struct Case {
  std::string device;
  uint32_t seed;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.device << ", seed " << c.seed;
}

// The fingertip (the hand's pivot) in pixels, and how far along its lane the sweep has it.
struct Tip {
  float along = 0;
  Vec2 pixels{0};
};
Tip FingertipOf(engine::Image& hand) {
  auto* rect = hand.Object()->GetComponent<engine::RectTransform>();
  const auto c = rect->ScreenCorners();
  const Vec2 pivot = rect->Pivot();
  return {rect->AnchoredPosition().x, c[0] + (c[1] - c[0]) * pivot.x + (c[3] - c[0]) * pivot.y};
}

class TutorialStroke : public testing::TestWithParam<Case> {};

TEST_P(TutorialStroke, DrawnAsTheHandShowsItTheHeldBallScores) {
  GameTestScene s(GetParam().device, GetParam().seed);
  s.Step(25);
  s.Press(s.g.ui.playButton);
  ASSERT_TRUE(s.Until(
      [&] { return s.loop->myInstructionsState == GameLoop::MyInstructionsState::Showing; }, 4));
  engine::Image& hand = *s.g.ui.instructionsHand;
  const float range = s.loop->myHandRange;
  // A sweep's first frame: the hand opaque at the lane's start.
  ASSERT_TRUE(s.Until([&] { return FingertipOf(hand).along == -range; }, 3));
  EXPECT_EQ(hand.Alpha(), 1);
  const Tip first = FingertipOf(hand);
  s.Step(10);
  const Tip later = FingertipOf(hand);
  ASSERT_GT(later.along, first.along) << "the same sweep, further on";
  EXPECT_LT(hand.Alpha(), 1) << "the hand fades as it sweeps";
  // The fingertip runs along a straight lane, so the sweep's ends follow from two of its places.
  auto at = [&](float along) {
    return first.pixels +
           (later.pixels - first.pixels) * ((along - first.along) / (later.along - first.along));
  };
  const Vec2 from = at(-range), to = at(range);

  s.Fingers().Down(1, from);
  s.Step();
  s.Fingers().Move(1, to);
  s.Step();
  s.Fingers().Up(1, to);
  s.Step();
  ASSERT_EQ(s.loop->myInstructionsState, GameLoop::MyInstructionsState::NotShowing);
  ASSERT_TRUE(s.Until([&] { return s.loop->myScore > 0 || s.ball->myMadeBasket; }, 3))
      << "the ball missed: the stroke ran from " << from.x << ", " << from.y << " to " << to.x
      << ", " << to.y << " px";
  EXPECT_EQ(s.loop->myNumColliderHits, 1) << "it bounced off the line";
}

// The estimate alone: a hoop on the ball's other side gets the mirrored stroke, which rises
// towards the ball and lies between the two.
TEST(TutorialStrokeEstimate, AHoopOnTheOtherSideMirrorsTheStroke) {
  const MyTutorialBounce bounce{49, 1, 0.25f, 0.7f};
  const MyTutorialStroke right = MyChooseTutorialStroke({4, 15}, {0, 0}, bounce);
  const MyTutorialStroke left = MyChooseTutorialStroke({-4, 15}, {0, 0}, bounce);
  EXPECT_GT(right.degrees, 0);
  EXPECT_LT(right.miss, 1.85f) << "within the rim, at worst";
  EXPECT_GT(right.centre.x, 0);
  EXPECT_GT(right.centre.y, 0);
  EXPECT_LT(right.centre.y, 15);
  EXPECT_FLOAT_EQ(left.degrees, -right.degrees);
  EXPECT_FLOAT_EQ(left.centre.x, -right.centre.x);
  EXPECT_FLOAT_EQ(left.centre.y, right.centre.y);
}

INSTANTIATE_TEST_SUITE_P(Phones, TutorialStroke,
                         testing::Values(Case{"pixel-7", 1}, Case{"iphone-se", 2},
                                         Case{"ipad-9", 3}, Case{"moto-e", 4}),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (char c : info.param.device)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
