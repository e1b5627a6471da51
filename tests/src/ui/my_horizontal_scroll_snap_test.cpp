#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/ui/chooser_scene.h"

namespace {
using test_support::ChooserScene;
using test_support::kCarouselCentre;
using test_support::kGlideFrames;
using test_support::kPageWidth;
using State = MyHorizontalScrollSnap::MyState;
using Given = ChooserScene::Given;

TEST(HorizontalScrollSnap, PagesSitOneWidthApartAndEachHasItsPosition) {
  auto options = test_support::FourOptions();
  options.pop_back();
  // Hidden while the manager sets up, as in a window that has not slid in yet.
  ChooserScene c(Given{.options = options, .hiddenAtStart = true});
  ASSERT_EQ(c.snap->myNumContent, 3);
  EXPECT_FLOAT_EQ(c.content->SizeDelta().x, 3 * kPageWidth);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(c.Page(size_t(i))->myRectTransform->AnchoredPosition().x,
                    kPageWidth * float(i - 1));
  EXPECT_FLOAT_EQ(c.snap->MyNormalizedPosition(1), 0.5f);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_NEAR(c.Position(), 0, 1e-6f) << "starts on page 0";
  c.snap->MyMoveTo(1);
  c.h.Step();
  EXPECT_NEAR(c.Page(1)->myDistanceFromCenter, 0, 1e-3f) << "page 1 centred at 0.5";
}

TEST(HorizontalScrollSnap, PagesScaleFromOnePointTwoInTheMiddleToZeroPointEight) {
  ChooserScene c;
  struct Case {
    float pagesOff, scale;
  } cases[] = {{0, 1.2f}, {0.25f, 1.1f}, {0.5f, 1.0f}, {1, 0.8f}, {2.5f, 0.8f}};
  for (const Case& k : cases) {
    // Page 0 is centred at content x = 1.5 widths; move it k.pagesOff widths to the right.
    c.content->SetAnchoredPosition({kPageWidth * (1.5f + k.pagesOff), 0});
    c.h.Step();
    EXPECT_NEAR(c.Page(0)->myPositionFromCenter, k.pagesOff, 1e-4f);
    EXPECT_NEAR(c.Page(0)->GetTransform().LocalScale().x, k.scale, 1e-4f) << k.pagesOff;
  }
}

TEST(HorizontalScrollSnap, ASlowSwipeSnapsToTheNearestPageAsSoonAsTheDragEnds) {
  ChooserScene c;
  // 0.6 of a page to the left, then held still so the speed has died down before the lift.
  c.Drag(kCarouselCentre.x + 120, kCarouselCentre.x - 120, 20, 40);
  EXPECT_EQ(c.State(), State::ScrollingToNearest);
  c.h.Step(kGlideFrames);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_NEAR(c.Position(), 1.0f / 3, 1e-5f);
  EXPECT_EQ(c.Centred(), "Red");

  // Just under half a page back goes back to where it was.
  c.Drag(kCarouselCentre.x - 90, kCarouselCentre.x + 90, 20, 40);
  c.h.Step(kGlideFrames);
  EXPECT_NEAR(c.Position(), 1.0f / 3, 1e-5f);
}

TEST(HorizontalScrollSnap, AFastSwipeSnapsOnlyOnceTheCoastingHasSlowedBelowTen) {
  ChooserScene c;
  c.Drag(kCarouselCentre.x + 100, kCarouselCentre.x - 100, 4);  // 3000 px/s at the lift
  ASSERT_EQ(c.State(), State::DragEnded);
  ASSERT_GT(std::abs(c.view->Velocity()), 10);
  int coasting = 0;
  float speedAtSnap = -1;
  for (int i = 0; i < 600 && c.State() == State::DragEnded; ++i) {
    const float speed = std::abs(c.view->Velocity());
    c.h.Step();
    ++coasting;
    if (c.State() != State::DragEnded) speedAtSnap = speed;
  }
  EXPECT_GT(coasting, 30) << "it coasts for a while first";
  ASSERT_EQ(c.State(), State::ScrollingToNearest);
  EXPECT_LT(speedAtSnap, 10);
  const int target = c.snap->MyNearestPage();
  c.h.Step(kGlideFrames);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_NEAR(c.Position(), c.snap->MyNormalizedPosition(target), 1e-5f);
  EXPECT_GT(target, 0) << "the fling carried it past the first page";
}

TEST(HorizontalScrollSnap, ATapOnAPageGlidesToItOverHalfASecond) {
  ChooserScene c;
  int selected = 0;
  c.Page(1)->Object()->GetComponent<MyLeanSelectable>()->MyObject_Selected.Add(
      [&](MyLeanSelectable&, const MyLeanSelectable::MyEventData&) { ++selected; });
  c.h.Tap(c.PageOnScreen(1));
  EXPECT_EQ(c.State(), State::ScrollingToTouched);
  EXPECT_EQ(selected, 1) << "the selection adapter passes the tap on";
  c.h.Step(14);  // about a quarter of a second in: on its way
  EXPECT_GT(c.Position(), 0.05f);
  EXPECT_LT(c.Position(), 1.0f / 3 - 0.01f);
  c.h.Step(14);
  EXPECT_EQ(c.State(), State::ScrollingToTouched) << "still gliding just before 0.5 s";
  c.h.Step(3);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_NEAR(c.Position(), 1.0f / 3, 1e-6f);
}

// A tap on a page while the carousel is stretched past an end, springing back: the glide, not
// the spring, has the last word, and it ends exactly on the page tapped and stays there. So does
// the glide to the nearest page when the stretched carousel is let go without a tap.
TEST(HorizontalScrollSnap, AGlideFromAStretchedEndRestsExactlyOnItsPage) {
  constexpr int kLetGo = -1;
  struct Case {
    int from;      // the page centred before the stretch
    float pullPx;  // how far the finger pulls past that end
    int tapped;
  } cases[] = {{0, 200, 0},  {0, 200, 1},      {3, -200, 3},
               {3, -200, 2}, {0, 200, kLetGo}, {3, -200, kLetGo}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "from page " << k.from << ", tapped " << k.tapped);
    ChooserScene c;
    c.snap->MyMoveTo(k.from);
    c.h.Step();
    c.Drag(kCarouselCentre.x, kCarouselCentre.x + k.pullPx, 10, 10);
    int target = k.from;
    if (k.tapped != kLetGo) {
      c.h.Tap(c.PageOnScreen(size_t(k.tapped)));
      ASSERT_EQ(c.State(), State::ScrollingToTouched);
      target = k.tapped;
    }
    c.h.Step(kGlideFrames + 120);  // let go, it glides once the spring has slowed below 10
    EXPECT_EQ(c.State(), State::Idle);
    EXPECT_NEAR(c.Position(), c.snap->MyNormalizedPosition(target), 1e-5f);
  }
}

TEST(HorizontalScrollSnap, ATouchDuringAGlideStopsItBetweenPages) {
  ChooserScene c;
  c.h.Tap(c.PageOnScreen(1));
  c.h.Step(8);
  // Far below the carousel: no page there.
  c.h.Tap({540, 200});
  const float stopped = c.Position();
  EXPECT_GT(stopped, 0.05f);
  EXPECT_LT(stopped, 1.0f / 3 - 0.05f);
  c.h.Step(60);
  EXPECT_EQ(c.State(), State::Touching);
  EXPECT_FLOAT_EQ(c.Position(), stopped) << "it stays where it stopped";
}

TEST(HorizontalScrollSnap, ATapOnSomethingInsideAPageMovesNothing) {
  ChooserScene c;
  // The lock sits 180 units under the page's middle, scaled with the page.
  const float scale = c.Page(1)->GetTransform().LocalScale().y;
  const engine::Vec2 lock = c.PageOnScreen(1) + engine::Vec2(0, -180 * scale);
  c.h.Tap(lock);
  c.h.Step(kGlideFrames);
  EXPECT_EQ(c.State(), State::Touching);
  EXPECT_NEAR(c.Position(), 0, 1e-6f);
}

TEST(HorizontalScrollSnap, ReleasedHalfwayItGoesToTheLowerPage) {
  ChooserScene c;
  c.snap->MyChangeState(State::DragEnded);
  c.view->SetHorizontalNormalizedPosition(0.5f);  // halfway between pages 1 and 2 of 4
  c.h.Step();
  EXPECT_EQ(c.State(), State::ScrollingToNearest);
  c.h.Step(kGlideFrames);
  EXPECT_NEAR(c.Position(), 1.0f / 3, 1e-5f);
}

TEST(HorizontalScrollSnap, OnePageStaysCentredWhateverTheFingerDoes) {
  ChooserScene c(Given{.options = {test_support::FourOptions()[0]}});
  EXPECT_EQ(c.snap->MyNormalizedPosition(0), 0);
  EXPECT_NEAR(c.Page(0)->myDistanceFromCenter, 0, 1e-4f);
  c.Drag(kCarouselCentre.x + 100, kCarouselCentre.x - 150, 6);
  c.h.Step(120);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_TRUE(std::isfinite(c.Position()));
  EXPECT_NEAR(c.Page(0)->myDistanceFromCenter, 0, 0.5f);
  c.h.Tap(c.PageOnScreen(0));
  c.h.Step(kGlideFrames);
  EXPECT_EQ(c.State(), State::Idle);
  EXPECT_EQ(c.InUse(), "Basketball");
}

}  // namespace
