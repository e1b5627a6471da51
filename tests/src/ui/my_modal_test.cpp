/*
 * Drives a window through its show, close and question calls and checks what the player would see
 * and what the shared list of active windows holds. Slides and fades advance only as the harness
 * steps frames, so checks made right after a call see its immediate effects, and checks after
 * kSlideFrames see the finished state. A show adds an entry to the list at once, while a close
 * takes one out when its fade-out ends. Because each WindowScene resets the shared saved data,
 * game loop and log, the scenes live one at a time in their own scopes.
 */
#include <gtest/gtest.h>

#include "tests/src/ui/window_scene.h"

namespace {
using namespace engine;
using test_support::kSlideFrames;
using test_support::WindowScene;

// Needs a scene that darkens: with darken false the clone is null and this would dereference it.
Image* BackdropImage(WindowScene& w) {
  return w.modal->myModal_BG->myImage;
}

TEST(MyModal, SetUpClonesTheBackdropBehindTheWindowAndHidesIt) {
  {
    WindowScene plain(false);
    EXPECT_EQ(plain.modal->myModal_BG, nullptr);
  }
  WindowScene w;
  ASSERT_NE(w.modal->myModal_BG, nullptr);
  EXPECT_EQ(w.modal->Object()->Children().front(), w.modal->myModal_BG->Object())
      << "drawn behind the window's other content";
  EXPECT_NE(BackdropImage(w)->Object()->Parent(), nullptr);
  EXPECT_FALSE(BackdropImage(w)->Object()->ActiveSelf());
  EXPECT_EQ(BackdropImage(w)->color, Color(0, 0, 0, 0));
  // The panel is the one MyUIAnimate under the window, so setup must have collected exactly that.
  ASSERT_EQ(w.modal->myAnimate.size(), 1u);
  EXPECT_EQ(w.modal->myAnimate[0].Get(), w.panel);
  EXPECT_EQ(w.ListSize(), 0u);
}

TEST(MyModal, ShowBringsTheWindowInAndCloseTakesItOut) {
  WindowScene w;
  w.modal->MyShowModal("Game Over", "Try again");
  EXPECT_EQ(Log::Count(LogLevel::Info, "SHOW MODAL"), 1);
  EXPECT_EQ(w.modal->myTitle->text, "Game Over");
  EXPECT_EQ(w.Listed(), 1);
  w.h.Step(kSlideFrames);
  EXPECT_EQ(w.PanelPosition(), Vec2(0, 100));
  EXPECT_FLOAT_EQ(BackdropImage(w)->Alpha(), 0.5f);
  EXPECT_TRUE(BackdropImage(w)->Object()->ActiveInHierarchy());

  w.modal->MyClose();
  // Ten frames is under half of the 21-frame fade.
  w.h.Step(10);
  EXPECT_EQ(w.Listed(), 1) << "listed until the fade-out completes";
  w.h.Step(kSlideFrames);
  EXPECT_EQ(w.Listed(), 0);
  EXPECT_FALSE(BackdropImage(w)->Object()->ActiveSelf());
  EXPECT_FALSE(w.panel->Object()->ActiveSelf());
}

TEST(MyModal, BackdropListStaysBalancedThroughOverlappingCalls) {
  {
    WindowScene w;  // two shows, one close
    w.modal->MyShowModal();
    w.h.Step(3);
    w.modal->MyShowModal();
    EXPECT_EQ(Log::Count(LogLevel::Info, "SHOW MODAL"), 2);
    // A second show adds a second entry for the same window, so the list can hold duplicates.
    EXPECT_EQ(w.Listed(), 2);
    w.modal->MyClose();
    w.h.Step(kSlideFrames);
    // One close removes one entry, not both: 2 - 1 = 1.
    EXPECT_EQ(w.Listed(), 1);
  }
  {
    WindowScene w;  // shown while the backdrop fades out
    w.modal->MyShowModal();
    w.h.Step(kSlideFrames);
    w.modal->MyClose();
    w.h.Step(10);
    w.modal->MyShowModal();
    EXPECT_EQ(w.Listed(), 1) << "the fade-out ended at once and took its entry out";
    EXPECT_FLOAT_EQ(BackdropImage(w)->Alpha(), 0) << "and the new fade starts from hidden";
    EXPECT_TRUE(BackdropImage(w)->Object()->ActiveSelf());
    w.h.Step(kSlideFrames);
    EXPECT_FLOAT_EQ(BackdropImage(w)->Alpha(), 0.5f);
  }
  {
    WindowScene w;  // closed twice, as a double tap on a close button does, then shown again
    w.modal->MyShowModal();
    w.h.Step(kSlideFrames);
    w.modal->MyClose();
    w.h.Step(3);
    w.modal->MyClose();
    w.h.Step(3);
    w.modal->MyShowModal();
    // Twice the usual wait, so a fade-out that survived the show would have time to end and hide
    // the backdrop again.
    w.h.Step(kSlideFrames * 2);
    EXPECT_EQ(w.Listed(), 1) << "every pending fade-out ended at the show";
    EXPECT_TRUE(BackdropImage(w)->Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(BackdropImage(w)->Alpha(), 0.5f);
  }
  {
    WindowScene w;  // closed while the backdrop fades in
    w.modal->MyShowModal();
    w.h.Step(5);
    w.modal->MyClose();
    w.h.Step(kSlideFrames);
    EXPECT_EQ(w.Listed(), 0);
    EXPECT_FALSE(BackdropImage(w)->Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(BackdropImage(w)->Alpha(), 0);
  }
  {
    WindowScene w;  // closed without ever being shown, as at the first intro
    // There is no entry to take out, so the removal has to cope with an absent window.
    w.modal->MyClose();
    w.h.Step(kSlideFrames);
    EXPECT_EQ(w.ListSize(), 0u);
    EXPECT_FALSE(BackdropImage(w)->Object()->ActiveSelf());
    EXPECT_FALSE(w.panel->Object()->ActiveSelf());
  }
}

TEST(MyModal, ElementsDestroyedWhileTheWindowLivesAreSkipped) {
  WindowScene w;
  Scene& scene = w.h.app.GetScene();
  scene.Destroy(w.panel);
  scene.Destroy(w.closeToo->Object());
  scene.Destroy(w.modal->myTitle->Object());
  // Lets a frame pass, so the show meets elements that are already gone. From here the test looks
  // at the list and not at the destroyed panel or title.
  w.h.Step();
  w.modal->MyShowModalWithYesButtonAction(
      "Title", "Sub", [] {}, [] {});
  w.h.Step(kSlideFrames);
  EXPECT_EQ(w.Listed(), 1);
  w.modal->MyClose();
  w.h.Step(kSlideFrames);
  EXPECT_EQ(w.Listed(), 0);
}

TEST(MyModal, CloseButtonClosesTheWindowThroughATap) {
  WindowScene w;
  w.modal->MyShowModal();
  w.h.Step(kSlideFrames);
  w.h.Tap(WindowScene::Centre(w.close));
  w.h.Step(kSlideFrames);
  EXPECT_FALSE(w.panel->Object()->ActiveSelf());
  EXPECT_EQ(w.Listed(), 0);
}

TEST(MyModal, QuestionGivesTheYesButtonTheYesAnswerOnly) {
  WindowScene w;
  int sounds = 0, yes = 0, no = 0;
  // Added before the question, so the test can tell whether the question strips listeners that
  // were there first.
  for (Button* b : {w.yes, w.close, w.closeToo}) b->onClick.AddListener([&] { ++sounds; });
  w.modal->MyShowModalWithYesButtonAction(
      "Rate us?", "It helps", [&] { ++yes; }, [&] { ++no; });
  EXPECT_EQ(w.modal->myTitle->text, "Rate us?");
  w.h.Step(kSlideFrames);
  w.h.Tap(WindowScene::Centre(w.yes));
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0) << "the yes button is also a close button, yet gives only the yes answer";
  EXPECT_EQ(w.yesSceneClicks, 1) << "the scene's binding stays";
  EXPECT_EQ(sounds, 0) << "listeners added in code went, as the window asks";
  w.h.Step(kSlideFrames);
  EXPECT_FALSE(w.panel->Object()->ActiveSelf()) << "answering closes the window";

  // A plain show leaves the question's listeners in place, so the close button still gives the no
  // answer here.
  w.modal->MyShowModal();
  w.h.Step(kSlideFrames);
  w.h.Tap(WindowScene::Centre(w.close));
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(sounds, 0) << "the close buttons' listeners went too";
  w.h.Step(kSlideFrames);
  EXPECT_FALSE(w.panel->Object()->ActiveSelf());
}

TEST(MyModal, QuestionWithoutActionsIsAPlainShow) {
  WindowScene w;
  int sounds = 0;
  w.close->onClick.AddListener([&] { ++sounds; });
  // Two null actions skip the listener clean-up, so the earlier listener and the closing both
  // still work.
  w.modal->MyShowModalWithYesButtonAction("Title", "Sub", nullptr, nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Info, "SHOW MODAL"), 1);
  w.h.Step(kSlideFrames);
  w.h.Tap(WindowScene::Centre(w.close));
  EXPECT_EQ(sounds, 1) << "nothing was removed";
  w.h.Step(kSlideFrames);
  EXPECT_FALSE(w.panel->Object()->ActiveSelf());
}

}  // namespace
