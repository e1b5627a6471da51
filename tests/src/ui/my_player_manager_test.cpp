/*
 * Runs the option chooser from catalogue to purchase: pages are built from the options, the page
 * nearest the middle becomes the centred option, and it becomes the one in use if it is unlocked.
 * A locked centred option instead enables the green or the red button, depending on the gems held.
 * ChooserScene stands in for the rest of the game, holding the gems and the unlocked list and
 * recording changes, payments and glitches for the tests to compare. The state follows the frames,
 * so a scroll must be stepped before its outcome is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/ui/chooser_scene.h"

namespace {
using engine::Log;
using engine::LogLevel;
using test_support::ChooserScene;
using test_support::kGlideFrames;
using test_support::kPageWidth;
using Given = ChooserScene::Given;

// Returns the matching lines in the order they were logged, which shows how far an unlock attempt
// got. Clear the log first, or lines from earlier presses are counted too.
std::vector<std::string> UnlockLines() {
  std::vector<std::string> lines;
  for (const auto& e : Log::Entries())
    if (e.text.find("UNLOCK") != std::string::npos) lines.push_back(e.text);
  return lines;
}

// Glides the carousel to page i by tapping it, and lets the glide finish.
void GoTo(ChooserScene& c, size_t i) {
  // Pages move with every glide, so the point to tap is worked out afresh from where the page is
  // now.
  c.h.Tap(c.PageOnScreen(i));
  c.h.Step(kGlideFrames);
}

TEST(PlayerManager, BuildsOnePagePerOptionInCatalogueOrder) {
  ChooserScene c;
  ASSERT_EQ(c.manager->myBallChoices.size(), 4u);
  EXPECT_FALSE(c.pageTemplate->Object()->ActiveSelf()) << "the template never counts as a page";
  EXPECT_EQ(c.snap->myNumContent, 4);
  EXPECT_FLOAT_EQ(c.snap->myContentWidth, 4 * kPageWidth);
  EXPECT_FLOAT_EQ(c.content->SizeDelta().x, 4 * kPageWidth);
  // The caption breaks the two-word name over two lines; the option's own name keeps its space, as
  // "Gold Rush" in the scrolling test shows.
  const char* captions[] = {"Basketball", "Red", "Gold\nRush", "Blue"};
  // The free first option still gets its cost text, though its label is hidden.
  const char* costs[] = {"0", "5", "10", "3"};
  for (size_t i = 0; i < 4; ++i) {
    MyBallChoice* page = c.Page(i);
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(page->myNum, int(i));
    EXPECT_EQ(page->myOption, c.manager->myCustomOptions->Options[i]);
    EXPECT_EQ(page->myPlayerManager, c.manager);
    EXPECT_EQ(page->Object()->Parent(), c.content->Object());
    // The row is centred on the content, so four pages sit at -1.5, -0.5, 0.5 and 1.5 page widths.
    EXPECT_FLOAT_EQ(page->myRectTransform->AnchoredPosition().x,
                    kPageWidth * float(i) - kPageWidth * 1.5f);
    EXPECT_EQ(page->myTextDescription->text, captions[i]);
    EXPECT_EQ(page->myTextCost->text, costs[i]);
    // The model from the slot sits in the page's container, on the interface's 3D layer.
    ASSERT_NE(page->myBall, nullptr);
    EXPECT_EQ(page->myBall->Name(), "model of " + page->myOption->MyName());
    EXPECT_EQ(page->myBall->Parent(), page->myContainer);
    EXPECT_EQ(page->myBall->Layer(), engine::PhysicsLayers::kUI);
    EXPECT_EQ(page->myBall->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(page->myContainer->FindChild("Placeholder"), nullptr) << "placeholder destroyed";
    // Locks and prices show on the locked options only.
    EXPECT_EQ(page->myLock->ActiveSelf(), i != 0);
    EXPECT_EQ(page->myTextCost->Object()->ActiveSelf(), i != 0);
  }
}

TEST(PlayerManager, FirstFrameMakesTheFreeFirstOptionTheOneInUseOnce) {
  ChooserScene c;
  EXPECT_EQ(c.Centred(), "Basketball");
  EXPECT_EQ(c.InUse(), "Basketball");
  c.h.Step(30);
  EXPECT_EQ(c.changes, std::vector<std::string>{"Basketball"}) << "not reported again";
  // The centred option is already unlocked, so neither button has anything to offer.
  EXPECT_FALSE(c.unlock->myGreen->myButton->Enabled());
  EXPECT_FALSE(c.unlock->myRed->myButton->Enabled());
}

TEST(PlayerManager, GemsEqualToTheCostUnlockThroughTheGreenButtonAndLeaveNone) {
  // Red costs 5, so this is the boundary: an equal amount is enough. The next test holds 4.
  ChooserScene c(Given{.gems = 5});
  GoTo(c, 1);
  ASSERT_EQ(c.Centred(), "Red");
  EXPECT_EQ(c.InUse(), "Basketball") << "a locked option never becomes the one in use";
  EXPECT_TRUE(c.unlock->myGreen->myButton->Enabled());
  EXPECT_FALSE(c.unlock->myRed->myButton->Enabled());
  EXPECT_NEAR(c.unlock->myGreen->myImage->Alpha(), 1, 1e-4f) << "faded in";
  EXPECT_NEAR(c.unlock->myRed->myImage->Alpha(), 0, 1e-4f);

  Log::Clear();
  c.h.Tap(c.ButtonCentre());
  EXPECT_EQ(UnlockLines(),
            (std::vector<std::string>{"BUTTON ACTION UNLOCK", "CAN UNLOCK", "DID UNLOCK"}));
  EXPECT_EQ(c.gems, 0);
  EXPECT_EQ(c.unlocked, std::vector<std::string>{"Red"});
  EXPECT_EQ(c.paid, std::vector<std::string>{"Red"});
  EXPECT_EQ(c.glitches, 0);
  EXPECT_EQ(c.InUse(), "Red") << "centred and now unlocked: in use from the next frame";
  EXPECT_EQ(c.changes, (std::vector<std::string>{"Basketball", "Red"}));
  EXPECT_FALSE(c.unlock->myGreen->myButton->Enabled());
  EXPECT_FALSE(c.Page(1)->myLock->ActiveSelf());
  EXPECT_FALSE(c.Page(1)->myTextCost->Object()->ActiveSelf());

  // A second unlock of a listed option costs nothing (the slot is asked; it says the player can).
  c.gems = 7;
  Log::Clear();
  // Called directly because the green button is now disabled and a tap would not get here. The
  // missing "DID UNLOCK" shows it stopped before paying, so the gems stay at 7 and do not drop to
  // 2.
  c.manager->MyButtonAction_Unlock();
  EXPECT_EQ(UnlockLines(), (std::vector<std::string>{"BUTTON ACTION UNLOCK", "CAN UNLOCK"}));
  EXPECT_EQ(c.gems, 7);
  EXPECT_EQ(c.unlocked, std::vector<std::string>{"Red"});
}

TEST(PlayerManager, OneGemShortPlaysTheGlitchShakesTheRedButtonAndChangesNothing) {
  ChooserScene c(Given{.gems = 4});
  GoTo(c, 1);
  EXPECT_TRUE(c.unlock->myRed->myButton->Enabled());
  EXPECT_FALSE(c.unlock->myGreen->myButton->Enabled());
  const engine::Vec2 home = c.unlockRect->AnchoredPosition();

  Log::Clear();
  // Pressed and released by hand, one frame each, so the sampling below starts a known time after
  // the release.
  c.h.injector.Down(1, c.ButtonCentre());
  c.h.Step();
  c.h.injector.Up(1, c.ButtonCentre());
  c.h.Step();
  EXPECT_EQ(UnlockLines(), (std::vector<std::string>{"BUTTON ACTION UNLOCK", "CANNOT UNLOCK"}));
  EXPECT_EQ(c.glitches, 1);
  // The pair wiggles sideways by up to 15 units and is back home after 0.3 s.
  float widest = 0;
  // Twenty frames at 60 a second is about 0.33 s, just past the end of the 0.3 s shake.
  for (int i = 0; i < 20; ++i) {
    widest = std::max(widest, std::abs(c.unlockRect->AnchoredPosition().x - home.x));
    EXPECT_FLOAT_EQ(c.unlockRect->AnchoredPosition().y, home.y);
    c.h.Step();
  }
  // Frames can fall either side of the peak, so the widest sample need only come near 15.
  EXPECT_GT(widest, 12);
  EXPECT_LE(widest, 15.001f);
  // Compared exactly: a small leftover offset would add up over repeated presses.
  EXPECT_EQ(c.unlockRect->AnchoredPosition(), home);
  EXPECT_EQ(c.gems, 4);
  EXPECT_TRUE(c.unlocked.empty());
  EXPECT_TRUE(c.paid.empty());
  EXPECT_EQ(c.InUse(), "Basketball");
}

TEST(PlayerManager, ScrollingPastALockedOptionChangesTheOneInUseOnlyAtTheNextUnlocked) {
  ChooserScene c(Given{.unlocked = {"Blue"}});
  std::vector<std::string> centred;
  for (size_t i : {1, 2, 3}) {
    GoTo(c, i);
    centred.push_back(c.Centred());
    // At pages 1 and 2 the centred option changes while the one in use stays behind; page 3 is
    // listed as unlocked, so there the two meet.
    EXPECT_EQ(c.InUse(), i < 3 ? "Basketball" : "Blue");
  }
  EXPECT_EQ(centred, (std::vector<std::string>{"Red", "Gold Rush", "Blue"}));
  EXPECT_EQ(c.changes, (std::vector<std::string>{"Basketball", "Blue"}));
}

TEST(PlayerManager, ListedOnlyByNameWhateverTheSaveIdHoldsAndStrangersAreIgnored) {
  auto options = test_support::FourOptions();
  // Gives Red a save id unlike its name, so looking it up by the wrong one gives a different
  // answer.
  options[1] = test_support::Option("Red", test_support::Unlock::Gems, 5, "red_ball_v1");
  struct Case {
    std::vector<std::string> listed;
    bool redUnlocked;
  } cases[] = {{{"red_ball_v1"}, false},
               {{"red"}, false},  // exact, case-sensitive
               {{"Retired Ball", "Red"}, true}};
  for (const Case& k : cases) {
    ChooserScene c(Given{.options = options, .unlocked = k.listed});
    EXPECT_EQ(c.manager->MyOptionIsUnlocked(*options[1]), k.redUnlocked);
    EXPECT_EQ(c.Page(1)->myLock->ActiveSelf(), !k.redUnlocked);
    // Compares the whole list, so the stranger "Retired Ball" must survive in its place.
    EXPECT_EQ(c.unlocked, k.listed) << "the list is read, never rewritten";
  }
}

TEST(PlayerManager, WithoutItsSlotsItBuildsNothingAndAnswersOnlyTheButtonLine) {
  ChooserScene c(Given{.hookUp = false});
  EXPECT_EQ(Log::Count(LogLevel::Error, "NEED TO HOOK UP PLAYER MANAGER DELEGATES"), 1);
  EXPECT_TRUE(c.manager->myBallChoices.empty());
  // The frame update has to cope with an empty page list.
  c.h.Step(5);
  EXPECT_EQ(c.Centred(), "(none)");
  Log::Clear();
  c.manager->MyButtonAction_Unlock();
  // The attempt ends after its first line, before either the "CAN" or the "CANNOT" answer.
  EXPECT_EQ(UnlockLines(), std::vector<std::string>{"BUTTON ACTION UNLOCK"});
}

TEST(PlayerManager, PagesEquallyNearTheMiddleKeepTheEarlierOne) {
  ChooserScene c;
  // Halfway between pages 1 and 2: both are half a page from the middle.
  c.content->SetAnchoredPosition({0, 0});
  c.h.Step();
  // With the content at 0 these pages lie half a width to the left and to the right, so their
  // distances tie. The manager and the snap must break the tie alike, or the carousel would settle
  // on a page other than the one offered.
  EXPECT_FLOAT_EQ(c.Page(1)->myDistanceFromCenter, c.Page(2)->myDistanceFromCenter);
  EXPECT_EQ(c.Centred(), "Red");
  EXPECT_EQ(c.snap->MyNearestPage(), 1);
}

TEST(PlayerManager, EmptyCatalogueHasNoPagesAndNothingInUse) {
  ChooserScene c(Given{.options = {}});
  c.Drag(700, 300, 10);
  c.h.Step(120);
  EXPECT_TRUE(c.manager->myBallChoices.empty());
  EXPECT_EQ(c.InUse(), "(none)");
  EXPECT_TRUE(c.changes.empty());
  // Arithmetic on zero pages could yield NaN or infinity, which would then stick in the content's
  // position.
  EXPECT_TRUE(std::isfinite(c.content->AnchoredPosition().x));
  // With no page to glide to, the drag must still come to rest.
  EXPECT_EQ(c.State(), MyHorizontalScrollSnap::MyState::Idle);
}

}  // namespace
