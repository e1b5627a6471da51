// Rectangles are kept between queries and the layout alone is skipped while nothing moved. Each
// case changes one thing a rectangle or a place depends on, and checks that both the rectangle
// (asked before the change, so a kept one exists) and the laid-out place follow it, within the
// frame and through a frame that draws nothing.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

// A panel stretched over the canvas with margins, a child stretched over the panel's right half
// with its pivot at its lower-left corner, and a grandchild of fixed size at the child's centre.
struct Tree {
  RectTransform *panel = nullptr, *child = nullptr, *grandchild = nullptr;
  GameObject* other = nullptr;  // a second parent, 200 × 100, at the canvas's centre
};

struct Case {
  const char* name;
  std::function<void(UiHarness&, Tree&)> change;
  Vec2 childSize;        // expected after the change
  Vec2 grandchildPlace;  // the grandchild's local x, y after the change
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class KeptLayout : public ::testing::TestWithParam<Case> {};

TEST_P(KeptLayout, FollowsTheChange) {
  const Case& c = GetParam();
  UiHarness h(1080, 1920);
  h.canvasSystem.fillsDrawList = false;  // as headless runs lay out
  Tree t;
  h.Load([&](Scene&) {
    t.panel = h.Element("panel", nullptr, {0, 0}, {0, 0});
    t.panel->SetAnchors({0, 0}, {1, 1});
    t.panel->SetOffsetMin({40, 60});
    t.panel->SetOffsetMax({-40, -60});  // 1000 × 1800
    t.child = h.Element("child", t.panel->Object(), {0, 0}, {0, 0});
    t.child->SetAnchors({0.5f, 0}, {1, 1});
    t.child->SetPivot({0, 0});  // 500 × 1800
    t.grandchild = h.Element("grandchild", t.child->Object(), {0, 0}, {10, 10});
    t.other = h.Element("other", nullptr, {0, 0}, {200, 100})->Object();
  });
  h.Step(2);
  ASSERT_EQ(t.child->Rect().size, Vec2(500, 1800));
  ASSERT_EQ(t.grandchild->Rect().size, Vec2(10, 10));
  c.change(h, t);
  const Vec2 size = t.child->Rect().size;
  EXPECT_NEAR(size.x, c.childSize.x, 1e-3f) << "asked at once";
  EXPECT_NEAR(size.y, c.childSize.y, 1e-3f) << "asked at once";
  h.Step();
  const Vec3 place = t.grandchild->GetTransform().LocalPosition();
  EXPECT_NEAR(place.x, c.grandchildPlace.x, 1e-3f) << "laid out in the frame";
  EXPECT_NEAR(place.y, c.grandchildPlace.y, 1e-3f) << "laid out in the frame";
  h.Step();  // nothing more changed: the layout is skipped and the places hold
  EXPECT_EQ(t.grandchild->GetTransform().LocalPosition(), place);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLayout,
    ::testing::Values(
        Case{"Nothing", [](UiHarness&, Tree&) {}, {500, 1800}, {250, 900}},
        Case{"ParentResized",
             [](UiHarness&, Tree& t) {
               t.panel->SetOffsetMax({-240, -60});
             },
             {400, 1800},
             {200, 900}},
        Case{"ScreenResized",
             [](UiHarness& h, Tree&) { h.app.GetScreen().Set(2160, 1920, 420); },
             // The canvas scales by the width (match 0): two pixels a unit, 1080 × 960 units.
             {500, 840},
             {250, 420}},
        Case{"ScreenTaller",
             [](UiHarness& h, Tree&) { h.app.GetScreen().Set(1080, 2400, 420); },
             {500, 2280},
             {250, 1140}},
        Case{"CanvasScaling",
             [](UiHarness& h, Tree&) {
               h.canvas->SetReferenceResolution({540, 960});
             },
             // Two pixels a unit: the canvas is 540 × 960.
             {230, 840},
             {115, 420}},
        Case{"AnchorsMoved",
             [](UiHarness&, Tree& t) {
               t.child->SetAnchors({0, 0}, {1, 0.5f});
             },
             {1000, 900},
             {500, 450}},
        Case{"PivotMoved",
             [](UiHarness&, Tree& t) {
               t.child->SetPivot({1, 1});
             },
             {500, 1800},
             {-250, -900}},
        Case{"Reparented",
             [](UiHarness&, Tree& t) { t.child->Object()->SetParent(t.other, false); },
             {100, 100},
             {50, 50}},
        Case{"ParentRectRemoved",
             [](UiHarness& h, Tree& t) {
               h.app.GetScene().Destroy(t.panel);
               // Asked at once the panel is still there; after the frame's end it is not, and
               // the child lays out against nothing.
               h.Step();
             },
             {0, 0},
             {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// An element switched off is not laid out; a change made meanwhile must reach it when it is
// switched on again, although nothing else changes in that frame.
TEST(KeptLayoutOff, AnElementSwitchedOnIsLaidOutAfterAChangeItMissed) {
  UiHarness h(1080, 1920);
  h.canvasSystem.fillsDrawList = false;
  RectTransform *panel = nullptr, *child = nullptr;
  h.Load([&](Scene&) {
    panel = h.Element("panel", nullptr, {0, 0}, {400, 400});
    child = h.Element("child", panel->Object(), {0, 0}, {10, 10});
    child->SetAnchors({1, 1}, {1, 1});
  });
  h.Step();
  EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(200, 200, 0));
  child->Object()->SetActive(false);
  h.Step();
  panel->SetSizeDelta({600, 600});
  h.Step();
  EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(200, 200, 0))
      << "switched off: not laid out";
  child->Object()->SetActive(true);
  h.Step();
  EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(300, 300, 0));
}

}  // namespace
