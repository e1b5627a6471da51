/*
 * Checks how the canvas scale is derived from the screen size and how anchors, offsets, pivots,
 * scale and rotation turn into screen corners. Positions are given in canvas units and compared in
 * pixels, so the expected values carry the scale factor. Corners are indexed from the lower left
 * (0) to the upper right (2).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Match 0 takes the width ratio to 1080 and match 1 the height ratio to 1920. At 1080 × 2400 these
// are 1 and 1.25, and match 0.5 gives √(1 × 1.25), about 1.118.
TEST(CanvasScale, FollowsTheScreenAgainstTheReferenceResolution) {
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {
      {1080, 1920, 0, 1},
      {540, 960, 0.5f, 0.5f},
      {1080, 2400, 0, 1},
      {1080, 2400, 1, 1.25f},
      {1080, 2400, 0.5f, std::sqrt(1.25f)},  // geometric mean of the two ratios
      {720, 1920, 0.5f, std::sqrt(720.0f / 1080)},
      {1, 1, 0, 1.0f / 1080},  // a 1×1 window still lays out
  };
  for (const Case& c : cases) {
    UiHarness h(c.w, c.h);
    h.Load([](Scene&) {}, c.match);
    EXPECT_NEAR(h.canvas->ScaleFactor(), c.scale, 1e-5f)
        << c.w << "x" << c.h << " match " << c.match;
    // The canvas size is in units, so it shrinks as the scale grows: at scale 1.25 a 1080 × 2400
    // screen is 864 × 1920 units.
    ExpectNear(h.canvas->Rect()->SizeDelta() * c.scale, Vec2(c.w, c.h), "canvas covers the screen");
  }
}

TEST(RectLayout, AnchoredElementsFollowTheirAnchorsThroughAResize) {
  UiHarness h(1080, 1920);
  RectTransform *corner = nullptr, *stretched = nullptr, *child = nullptr;
  h.Load([&](Scene&) {
    corner = h.Element("corner", nullptr, {-20, -30}, {100, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    stretched = h.Element("panel", nullptr, {0, 0}, {0, 0});
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    // Bottom-centre of the panel, pivot at its bottom edge, raised by 5.
    child = h.Element("child", stretched->Object(), {0, 5}, {200, 100});
    child->SetAnchors({0.5f, 0}, {0.5f, 0});
    child->SetPivot({0.5f, 0});
  });
  h.Step();
  // Takes the scale and the screen size in pixels, so one set of expectations serves each
  // resolution.
  auto check = [&](float s, float w, float hgt) {
    auto c = corner->ScreenCorners();
    ExpectNear(c[2], {w - 20 * s, hgt - 30 * s}, "top-right corner below the screen's corner");
    ExpectNear(c[0], {w - 120 * s, hgt - 80 * s}, "size scales with the canvas");
    auto p = stretched->ScreenCorners();
    ExpectNear(p[0], {10 * s, 20 * s}, "lower-left offset");
    ExpectNear(p[2], {w - 30 * s, hgt - 40 * s}, "upper-right offset");
    auto k = child->ScreenCorners();
    // Halfway between the panel's edges, not the screen's, as its margins differ: at scale 1 this
    // is (10 + 1050) / 2 = 530, which puts the child's left edge at 430.
    const float mid = (10 * s + w - 30 * s) / 2;
    ExpectNear(k[0], {mid - 100 * s, 20 * s + 5 * s}, "child sits on the panel's bottom edge");
  };
  check(1, 1080, 1920);
  h.app.GetScreen().Set(540, 960, 240);
  h.Step();
  check(0.5f, 540, 960);
  h.app.GetScreen().Set(1440, 2560, 560);  // read at once, even before the next frame
  check(1440.0f / 1080, 1440, 2560);
  ExpectNear(stretched->OffsetMin(), {10, 20}, "offsets hold through resizes");
  ExpectNear(stretched->OffsetMax(), {-30, -40}, "offsets hold through resizes");
}

TEST(RectLayout, ScaleAndRotationTurnAboutThePivot) {
  UiHarness h(1080, 1920);
  RectTransform* e = nullptr;
  h.Load([&](Scene&) { e = h.Element("e", nullptr, {100, 0}, {200, 100}); });
  // The pivot is at (640, 960). Doubled, the element is 400 × 200, so its lower-left corner moves
  // out to (440, 860).
  e->GetTransform().SetLocalScale({2, 2, 1});
  auto c = e->ScreenCorners();
  ExpectNear(c[0], {640 - 200, 960 - 100}, "scaled about its centre");
  // The scale has to be undone first: still doubled, the turned element would reach 100 pixels
  // sideways and contain the second point too.
  e->GetTransform().SetLocalScale({1, 1, 1});
  e->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Turned, it reaches 100 pixels up but only 50 sideways. Unturned, both answers would be the
  // other way round.
  EXPECT_TRUE(e->ContainsScreenPoint({640, 960 + 90})) << "turned upright, it reaches up";
  EXPECT_FALSE(e->ContainsScreenPoint({640 + 90, 960}));
}

}  // namespace
