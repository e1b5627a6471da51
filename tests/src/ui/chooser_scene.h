#pragma once
// A ball chooser on a 1080×1920 canvas (one canvas unit per pixel), laid out as the game's scene
// lays one out: a 400-wide carousel at the screen's centre with its scroll view and content, the
// page template inside the content, the unlock pair under the carousel, and the manager. Its six
// slots are filled by a small stand-in of the game: gems, an unlocked list, and counters.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/finger_selectable.h"
#include "engine/physics/physics_layers.h"
#include "src/screen/my_shake.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_lean_selectable.h"
#include "src/ui/my_player_manager.h"
#include "tests/support/ui_harness.h"

namespace test_support {

constexpr float kPageWidth = 400;
constexpr engine::Vec2 kCarouselCentre{540, 960};
// The glide lasts 0.5 s: 30 frames, and a few more to see it through.
constexpr int kGlideFrames = 33;

using Unlock = MyCustomOption::MyUnlockType;

inline std::shared_ptr<const MyCustomOption> Option(const std::string& name, Unlock type, int cost,
                                                    const std::string& saveID = "") {
  return std::make_shared<MyCustomOption>(name, type, cost, nullptr, saveID);
}

// Basketball (free), Red (5), Gold Rush (10), Blue (3).
inline std::vector<std::shared_ptr<const MyCustomOption>> FourOptions() {
  return {Option("Basketball", Unlock::AlwaysUnlocked, 0), Option("Red", Unlock::Gems, 5),
          Option("Gold Rush", Unlock::Coins, 10), Option("Blue", Unlock::RewardedVideo, 3)};
}

struct ChooserScene {
  UiHarness h;
  MyPlayerManager* manager = nullptr;
  MyHorizontalScrollSnap* snap = nullptr;
  engine::ScrollView* view = nullptr;
  engine::RectTransform* content = nullptr;
  MyBallChoice* pageTemplate = nullptr;
  MyButtonUnlock* unlock = nullptr;
  engine::RectTransform* unlockRect = nullptr;

  // The game's side of the slots.
  int gems = 0;
  std::vector<std::string> unlocked;
  int glitches = 0;
  std::vector<std::string> changes;  // options reported as the one in use
  std::vector<std::string> paid;     // options reported as unlocked

  struct Given {
    std::vector<std::shared_ptr<const MyCustomOption>> options = FourOptions();
    bool hookUp = true;
    int gems = 0;
    std::vector<std::string> unlocked = {};
    // The carousel starts inside a hidden window and is shown after the first frame.
    bool hiddenAtStart = false;
  };

  ChooserScene() : ChooserScene(Given{}) {}
  explicit ChooserScene(Given given) : gems(given.gems), unlocked(std::move(given.unlocked)) {
    engine::Log::Clear();
    h.Load([&](engine::Scene& s) {
      engine::RectTransform* carousel = h.Element("Chooser", nullptr, {0, 0}, {kPageWidth, 500});
      carousel->Object()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.1f};
      view = carousel->Object()->AddComponent<engine::ScrollView>();
      snap = carousel->Object()->AddComponent<MyHorizontalScrollSnap>();
      content = h.Element("Content", carousel->Object(), {0, 0}, {kPageWidth, 500});
      view->content = content;
      snap->myContent = content;

      // The page: a touch-catching face, a container with a placeholder ball, a lock that
      // catches touches too (to show that a hit inside a page moves nothing), two labels.
      engine::RectTransform* page = h.Element("Page", content->Object(), {0, 0}, {kPageWidth, 500});
      page->Object()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
      page->Object()->AddComponent<engine::FingerSelectable>();
      page->Object()->AddComponent<MyLeanSelectable>();
      pageTemplate = page->Object()->AddComponent<MyBallChoice>();
      pageTemplate->myRectTransform = page;
      pageTemplate->myHorizontalScrollSnap = snap;
      pageTemplate->myContainer =
          h.Element("Container", page->Object(), {0, 40}, {300, 300})->Object();
      pageTemplate->myBall = s.CreateObject("Placeholder", pageTemplate->myContainer);
      pageTemplate->myLock = h.ImageAt("Lock", page->Object(), {0, -180}, {80, 80})->Object();
      pageTemplate->myTextCost = h.Element("Cost", page->Object(), {100, -180}, {120, 80})
                                     ->Object()
                                     ->AddComponent<engine::Label>();
      pageTemplate->myTextDescription = h.Element("Caption", page->Object(), {0, 200}, {500, 100})
                                            ->Object()
                                            ->AddComponent<engine::Label>();

      unlockRect = h.Element("Unlock", nullptr, {0, -400}, {400, 150});
      auto* shake = unlockRect->Object()->AddComponent<MyShake>();
      unlock = unlockRect->Object()->AddComponent<MyButtonUnlock>();
      unlock->myShake = shake;
      unlock->myGreen = Face("Green", {0.2f, 0.8f, 0.3f, 1});
      unlock->myRed = Face("Red", {0.9f, 0.2f, 0.2f, 1});

      manager = s.CreateObject("PlayerManager")->AddComponent<MyPlayerManager>();
      manager->myPrefab_BallChoice = pageTemplate;
      auto list = std::make_shared<MyCustomOptionsList>();
      list->Options = given.options;
      manager->myCustomOptions = list;
      manager->myScrollSnapScript = snap;
      manager->myButtonUnlock = unlock;
      if (given.hookUp) HookUp();
      if (given.hiddenAtStart) carousel->Object()->SetActive(false);
    });
    h.Step();
    if (given.hiddenAtStart) {
      snap->Object()->SetActive(true);
      h.Step();
    }
  }

  MyButtonUnlockButton* Face(const std::string& name, engine::Color color) {
    engine::Button* b = h.ButtonAt(name, unlockRect->Object(), {0, 0}, {400, 150});
    auto* image = b->Object()->GetComponent<engine::Image>();
    image->color = color;
    image->SetAlpha(0);
    auto* face = b->Object()->AddComponent<MyButtonUnlockButton>();
    face->myImage = image;
    face->myButton = b;
    b->onClick.AddSceneListener([this] { manager->MyButtonAction_Unlock(); });
    return face;
  }

  void HookUp() {
    manager->MyDelegate_PlayerManager_Object = [this](MyPlayerManager&, const MyCustomOption& o) {
      return h.app.GetScene().CreateObject("model of " + o.MyName());
    };
    manager->MyDelegate_PlayerManager_CanUnlockOption =
        [this](MyPlayerManager&, const MyCustomOption& o) { return gems >= o.MyCost(); };
    manager->MyDelegate_PlayerManager_DidUnlockOption = [this](MyPlayerManager*,
                                                               const MyCustomOption& o) {
      gems -= o.MyCost();
      paid.push_back(o.MyName());
    };
    manager->MyDelegate_PlayerManager_DidChangeOption =
        [this](MyPlayerManager*, const MyCustomOption& o) { changes.push_back(o.MyName()); };
    manager->MyDelegate_PlayerManager_FailedUnlockOption = [this] { ++glitches; };
    manager->MyDelegate_PlayerManager_UnlockedOptions =
        [this](MyPlayerManager&) -> std::vector<std::string>& { return unlocked; };
  }

  MyBallChoice* Page(size_t i) const { return manager->myBallChoices.at(i).Get(); }
  std::string Centred() const {
    return manager->myCurrentOptionTry ? manager->myCurrentOptionTry->MyName() : "(none)";
  }
  std::string InUse() const {
    return manager->myCurrentOptionSelected ? manager->myCurrentOptionSelected->MyName() : "(none)";
  }
  float Position() { return view->HorizontalNormalizedPosition(); }
  // Where page i stands on the screen now, in pixels.
  engine::Vec2 PageOnScreen(size_t i) const {
    return kCarouselCentre +
           engine::Vec2(
               Page(i)->myRectTransform->AnchoredPosition().x + content->LocalPivotPosition().x, 0);
  }
  engine::Vec2 ButtonCentre() const { return kCarouselCentre + engine::Vec2(0, -400); }
  MyHorizontalScrollSnap::MyState State() const { return snap->myState; }

  // Down, moved in equal steps over `frames` frames, held still for `hold` frames, lifted.
  void Drag(float fromX, float toX, int frames, int hold = 0, int64_t id = 1) {
    const engine::Vec2 from{fromX, kCarouselCentre.y}, to{toX, kCarouselCentre.y};
    h.injector.Down(id, from);
    h.Step();
    for (int i = 1; i <= frames; ++i) {
      h.injector.Move(id, from + (to - from) * (float(i) / float(frames)));
      h.Step();
    }
    h.Step(hold);
    h.injector.Up(id, to);
    h.Step();
  }
};

}  // namespace test_support
