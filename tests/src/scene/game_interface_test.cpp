// The game's interface as built for the scene, driven through the real finger path on the phone
// profiles: the play button reaches a listener, the end window comes and goes through its own
// buttons, and every control of every window lies inside the screen's safe area.

#include "src/scene/game_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/device_profile.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/ui/my_modal_bg.h"
#include "tests/support/game_harness.h"
#include "tests/support/ui_harness.h"

namespace {
using engine::Vec2;
using game_interface::GameInterface;

// DurationUI (0.35 s) is 21 frames; a few more see every slide and fade through.
constexpr int kSlideFrames = 25;

struct InterfaceScene {
  test_support::UiHarness h;
  GameInterface ui;

  explicit InterfaceScene(const engine::DeviceProfile& device) {
    MySavedData::ResetForTesting();
    GameLoop::ResetForTesting();
    device.ApplyTo(h.app.GetScreen());
    // The harness puts a canvas named "Canvas" first; the interface builds on it.
    h.Load([&](engine::Scene& s) { ui = game_interface::BuildGameInterface(s); }, 0.5f);
    h.Step(kSlideFrames);
  }
  static Vec2 Centre(engine::Button* b) {
    const auto c = b->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
};

const engine::DeviceProfile& Profile(const char* name) {
  const engine::DeviceProfile* device = engine::FindDeviceProfile(name);
  EXPECT_NE(device, nullptr) << name;
  return device ? *device : engine::DeviceProfiles().front();
}

TEST(GameInterfaceTest, BuildsOnTheSceneCanvasAndOpensOnTheIntro) {
  InterfaceScene s(Profile("pixel-7"));
  EXPECT_EQ(s.ui.canvas, s.h.canvas);
  EXPECT_EQ(GameLoop::Instance()->myPrefab_ModalBG, s.ui.backdropTemplate);
  EXPECT_TRUE(s.ui.playButton->Object()->ActiveInHierarchy());
  EXPECT_FALSE(s.ui.scoreText->Object()->ActiveInHierarchy());
  EXPECT_FALSE(s.ui.playAgainButton->Object()->ActiveInHierarchy());
  EXPECT_FALSE(s.ui.rateYesButton->Object()->ActiveInHierarchy());
  EXPECT_FALSE(s.ui.swooshText->IsActiveAndEnabled());
  EXPECT_TRUE(MySavedData::Instance()->ModalWindowsActive.empty());
}

// A tap on the play button reaches a listener added in code, on every phone; once the intro has
// slid away the same spot no longer presses it.
TEST(GameInterfaceTest, PlayButtonTakesATapOnEveryProfileUntilTheIntroCloses) {
  for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
    InterfaceScene s(device);
    int clicks = 0;
    s.ui.playButton->onClick.AddListener([&] { ++clicks; });
    const Vec2 at = InterfaceScene::Centre(s.ui.playButton);
    s.h.Tap(at);
    EXPECT_EQ(clicks, 1) << device.name;

    s.ui.modalIntro->MyClose();
    s.h.Step(kSlideFrames);
    s.h.Tap(at);
    EXPECT_EQ(clicks, 1) << device.name << ": a closed intro takes no taps";
  }
}

// Run without drawing, as `--no-render` runs it, the game fills no interface list for nobody, yet
// its interface is laid out and takes taps as when it is drawn.
TEST(GameInterfaceTest, WithoutDrawingNoListIsFilledAndTheIntroStillTakesTaps) {
  test_support::GameHarness game({.device = "pixel-7"});
  game.Step(kSlideFrames);
  EXPECT_TRUE(game.host().Canvas().DrawList().items.empty());
  int clicks = 0;
  game.scene.ui.playButton->onClick.AddListener([&] { ++clicks; });
  game.Tap(InterfaceScene::Centre(game.scene.ui.playButton));
  EXPECT_EQ(clicks, 1);
}

// The end window slides in with its backdrop and leaves again through its home button. Play again
// leaves it up: an advert may take that press, and the window must wait for the next one (the game
// closes it when a game starts).
TEST(GameInterfaceTest, EndWindowShowsAndHidesThroughItsButtons) {
  for (const bool playAgain : {false, true}) {
    SCOPED_TRACE(playAgain ? "play again" : "close");
    InterfaceScene s(Profile("iphone-x"));
    MyModal* end = s.ui.modalEnd;
    ASSERT_NE(end->myModal_BG, nullptr);
    engine::Image* backdrop = end->myModal_BG->myImage;
    engine::GameObject* card = s.ui.playAgainButton->Object()->Parent();
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_FALSE(backdrop->Object()->ActiveSelf());

    end->MyShowModal();
    s.h.Step(kSlideFrames);
    EXPECT_TRUE(card->ActiveInHierarchy());
    EXPECT_EQ(card->GetComponent<engine::RectTransform>()->AnchoredPosition(), Vec2(0, 0));
    EXPECT_NEAR(backdrop->color.a, 0.5f, 1e-4f);
    ASSERT_EQ(MySavedData::Instance()->ModalWindowsActive.size(), 1u);

    engine::Button* button = playAgain ? s.ui.playAgainButton : s.ui.homeButton;
    s.h.Tap(InterfaceScene::Centre(button));
    s.h.Step(kSlideFrames);
    if (playAgain) {
      EXPECT_TRUE(card->ActiveInHierarchy());
      EXPECT_EQ(MySavedData::Instance()->ModalWindowsActive.size(), 1u);
      continue;
    }
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_FALSE(backdrop->Object()->ActiveSelf());
    EXPECT_TRUE(MySavedData::Instance()->ModalWindowsActive.empty());
    // Slid off below the screen by one canvas height.
    const Vec2 away = card->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(away.y, -s.ui.canvas->Size().y, 0.5f);
  }
}

// With each window shown, every control on it lies inside the safe area, on every profile.
TEST(GameInterfaceTest, ControlsStayInsideTheSafeAreaOnEveryProfile) {
  for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
    InterfaceScene s(device);
    const engine::PixelRect safe = device.SafeArea();
    auto expectInside = [&](engine::Button* b, const char* what) {
      ASSERT_TRUE(b->Object()->ActiveInHierarchy()) << device.name << " " << what;
      for (Vec2 c : b->Object()->GetComponent<engine::RectTransform>()->ScreenCorners()) {
        EXPECT_GE(c.x, safe.x - 0.5f) << device.name << " " << what;
        EXPECT_LE(c.x, safe.x + safe.width + 0.5f) << device.name << " " << what;
        EXPECT_GE(c.y, safe.y - 0.5f) << device.name << " " << what;
        EXPECT_LE(c.y, safe.y + safe.height + 0.5f) << device.name << " " << what;
      }
    };
    const std::vector<std::pair<engine::Button*, const char*>> intro = {
        {s.ui.soundButton, "sound"}, {s.ui.playButton, "play"}, {s.ui.leaderboardButton, "board"},
        {s.ui.shareButton, "share"}, {s.ui.rateButton, "rate"}, {s.ui.demoButton, "demo"}};
    for (auto [b, what] : intro) expectInside(b, what);

    s.ui.modalEnd->MyShowModal();
    s.ui.modalRequestRating->MyShowModal();
    s.h.Step(kSlideFrames);
    const std::vector<std::pair<engine::Button*, const char*>> windows = {
        {s.ui.playAgainButton, "play again"},
        {s.ui.endShareButton, "end share"},
        {s.ui.homeButton, "end home"},
        {s.ui.rateYesButton, "rate yes"},
        {s.ui.rateLaterButton, "rate later"}};
    for (auto [b, what] : windows) expectInside(b, what);
  }
}

}  // namespace
