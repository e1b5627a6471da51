/*
 * Injects raw touch and mouse events and checks the finger lists, button states, events and
 * selection that come out of them. Injected events wait in order until Step, so each check follows
 * the Step that takes them in. OnScreen lists fingers still down, while Touches leaves out the
 * mouse and keeps a lifted touch for the frame in which it ended. Record turns the down and up
 * events into strings, so their order can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/finger_selectable.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

struct Recorded {
  std::vector<std::string> events;
};

// The listeners keep r by reference, so it has to be alive whenever f raises one of these events.
void Record(Fingers& f, Recorded& r) {
  f.FingerDown.Add([&r](Finger& x) { r.events.push_back("down " + std::to_string(x.id)); });
  f.FingerUp.Add([&r](Finger& x) { r.events.push_back("up " + std::to_string(x.id)); });
}

TEST(Fingers, ListKeepsTouchOrderAndLiftedFingersStayOneFrameAsTouches) {
  UiHarness h;
  Recorded r;
  Record(h.fingers, r);
  // The higher id touches first, so a list sorted by id instead of by touch order would fail the
  // checks below.
  h.injector.Down(7, {100, 200});
  h.Step();
  h.injector.Down(3, {300, 400});
  h.Step();
  ASSERT_EQ(h.fingers.OnScreen().size(), 2u);
  EXPECT_EQ(h.fingers.OnScreen()[0]->id, 7);
  EXPECT_EQ(h.fingers.Newest()->id, 3) << "the last finger is the one that touched last";
  EXPECT_EQ(h.fingers.Newest()->screenPosition, Vec2(300, 400));

  // One frame moves a finger and lifts another. The delta of (50, 50) is (150, 250) less the
  // previous frame's (100, 200), and the lifted finger still takes on its release position.
  h.injector.Move(7, {150, 250});
  h.injector.Up(3, {310, 420});
  h.Step();
  ASSERT_EQ(h.fingers.OnScreen().size(), 1u);
  EXPECT_EQ(h.fingers.OnScreen()[0]->screenPosition, Vec2(150, 250));
  EXPECT_EQ(h.fingers.OnScreen()[0]->ScreenDelta(), Vec2(50, 50));
  ASSERT_EQ(h.fingers.Touches().size(), 2u);
  EXPECT_TRUE(h.fingers.Touches().back()->up) << "a touch that ended is listed in its last frame";
  EXPECT_EQ(h.fingers.Touches().back()->screenPosition, Vec2(310, 420));

  // Finger 3 had its last frame as a touch, so only finger 7, still down, is left.
  h.Step();
  EXPECT_EQ(h.fingers.Touches().size(), 1u);
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 7", "down 3", "up 3"}));
}

TEST(Fingers, EventsArriveOnTheNextFrameBoundaryOnly) {
  UiHarness h;
  Recorded r;
  Record(h.fingers, r);
  h.injector.Down(1, {10, 10});
  h.injector.Up(1, {12, 10});
  EXPECT_TRUE(r.events.empty()) << "injected input waits for the frame";
  h.Step();
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 1", "up 1"}));
  ASSERT_EQ(h.fingers.Touches().size(), 1u) << "a tap within one frame is still seen";
  EXPECT_TRUE(h.fingers.Touches()[0]->down && h.fingers.Touches()[0]->up);
  EXPECT_TRUE(h.fingers.OnScreen().empty());
}

TEST(Fingers, MouseIsAFingerWithButtonStates) {
  UiHarness h;
  h.injector.MouseDown({40, 50});
  h.Step();
  EXPECT_TRUE(h.fingers.Mouse().pressedThisFrame);
  EXPECT_TRUE(h.fingers.Mouse().held);
  ASSERT_NE(h.fingers.Newest(), nullptr);
  EXPECT_TRUE(h.fingers.Newest()->isMouse);
  EXPECT_TRUE(h.fingers.Touches().empty()) << "the mouse is not a touch";
  // With no new input, the pressed flag lasts just one frame while held stays on until the button
  // is released.
  h.Step();
  EXPECT_FALSE(h.fingers.Mouse().pressedThisFrame);
  EXPECT_TRUE(h.fingers.Mouse().held);
  h.injector.MouseUp({60, 50});
  h.Step();
  EXPECT_TRUE(h.fingers.Mouse().releasedThisFrame);
  EXPECT_FALSE(h.fingers.Mouse().held);
  EXPECT_EQ(h.fingers.Mouse().position, Vec2(60, 50));
}

TEST(Fingers, TouchesOutsideTheWindowAreSafe) {
  UiHarness h(540, 960);
  Recorded r;
  Record(h.fingers, r);
  // Empties the log so that the counts below include only this test's warnings.
  Log::Clear();
  // The start decides for the whole gesture: moving inside later does not create a finger, and the
  // three events together give a single warning.
  h.injector.Down(1, {-5, 100});  // began outside: no finger
  h.injector.Move(1, {10, 10});
  h.injector.Up(1, {10, 10});
  // NaN compares false with both bounds of a range, so it is reported as an invalid position and
  // not as a touch outside.
  h.injector.Down(2, {NAN, 3});
  h.Step();
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(Log::Count(LogLevel::Warning, "INPUT: IGNORED A TOUCH THAT BEGAN OUTSIDE THE SCREEN"),
            1);
  EXPECT_EQ(
      Log::Count(LogLevel::Warning, "INPUT: DROPPED A POINTER EVENT WITHOUT A VALID POSITION"), 1);

  h.injector.Down(3, {500, 900});
  h.Step();
  h.injector.Move(3, {800, 2000});  // dragged off the window: held at the edge
  h.Step();
  EXPECT_EQ(h.fingers.Newest()->screenPosition, Vec2(540, 960));
  // A release outside the window still has to end the finger, or it would stay on screen for good.
  h.injector.Up(3, {-100, -100});
  h.Step();
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 3", "up 3"}));
  EXPECT_TRUE(h.fingers.OnScreen().empty());
}

TEST(FingerSelectable, TapSelectsOneObjectAtATime) {
  std::vector<std::string> log;  // outlives the app: shutdown deselects
  UiHarness h;
  FingerSelectable *a = nullptr, *b = nullptr;
  h.Load([&](Scene&) {
    a = h.ImageAt("a", nullptr, {-200, 0}, {100, 100})->Object()->AddComponent<FingerSelectable>();
    b = h.ImageAt("b", nullptr, {200, 0}, {100, 100})->Object()->AddComponent<FingerSelectable>();
  });
  // The listener allows for a null finger and logs it differently, so the check at the end also
  // proves that the tap passed its finger along.
  a->Selected.Add([&](Finger* f) { log.push_back(f ? "a selected by finger" : "a selected"); });
  a->Deselected.Add([&] { log.push_back("a deselected"); });
  b->Selected.Add([&](Finger*) { log.push_back("b selected"); });
  h.Step();
  // The images are centred 200 to either side of x = 540 and are 100 wide, so this tap at 340
  // falls within 290 to 390 and the next, at 740, hits only the other one.
  h.Tap({540 - 200, 960});
  EXPECT_TRUE(a->IsSelected());
  h.Tap({540 + 200, 960});
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  h.Tap({540, 100});  // on nothing: the selection stays
  EXPECT_TRUE(b->IsSelected());
  EXPECT_EQ(log, (std::vector<std::string>{"a selected by finger", "a deselected", "b selected"}));
}

}  // namespace
