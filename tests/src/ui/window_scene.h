#pragma once
// A window on a 1080×1920 canvas, as the game's scene lays one out: a stretched root with MyModal,
// a panel that slides in from below, a title, a yes button and a close button on the panel, and
// the backdrop template the windows clone.

#include "engine/base/log.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/ui/my_modal.h"
#include "tests/support/ui_harness.h"

namespace test_support {

// DurationUI (0.35 s) is 21 frames; a few more see every slide and fade through.
constexpr int kSlideFrames = 25;

struct WindowScene {
  UiHarness h;
  MyModal* modal = nullptr;
  MyUIAnimate* panel = nullptr;
  engine::Button* yes = nullptr;
  engine::Button* close = nullptr;
  engine::Button* closeToo = nullptr;  // a second close button
  int yesSceneClicks = 0;

  explicit WindowScene(bool darken = true) {
    MySavedData::ResetForTesting();
    GameLoop::ResetForTesting();
    engine::Log::Clear();
    h.Load([&](engine::Scene& s) {
      // Backdrop template: inactive, so it stays a template.
      engine::GameObject* bg = s.CreateObject("ModalBG", h.canvasObject);
      bg->SetActive(false);
      Stretch(bg->AddComponent<engine::RectTransform>());
      engine::GameObject* image = s.CreateObject("Image", bg);
      Stretch(image->AddComponent<engine::RectTransform>());
      auto* bgComponent = bg->AddComponent<MyModal_BG>();
      bgComponent->myImage = image->AddComponent<engine::Image>();
      s.CreateObject("GameLoop")->AddComponent<GameLoop>()->myPrefab_ModalBG = bg;
      s.CreateObject("MySavedData")->AddComponent<MySavedData>();

      engine::GameObject* root = s.CreateObject("Window", h.canvasObject);
      Stretch(root->AddComponent<engine::RectTransform>());
      modal = root->AddComponent<MyModal>();
      modal->myShouldDarkenBG = darken;
      engine::RectTransform* p = h.Element("Panel", root, {0, 100}, {800, 600});
      p->Object()->AddComponent<engine::Image>();
      panel = p->Object()->AddComponent<MyUIAnimate>();
      panel->myCanvas = h.canvas;
      auto* title = h.Element("Title", p->Object(), {0, 200}, {700, 100})
                        ->Object()
                        ->AddComponent<engine::Label>();
      modal->myTitle = title;
      yes = h.ButtonAt("Yes", p->Object(), {-200, -200}, {300, 120});
      close = h.ButtonAt("Close", p->Object(), {200, -200}, {300, 120});
      closeToo = h.ButtonAt("CloseToo", p->Object(), {0, 0}, {100, 100});
      modal->myYesButton = yes;
      modal->myCloseButtons = {close, yes, closeToo};
      yes->onClick.AddSceneListener([this] { ++yesSceneClicks; });
    });
    h.Step();
  }
  static void Stretch(engine::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
  }
  // Centre of a button on the screen, in pixels.
  static engine::Vec2 Centre(engine::Button* b) {
    const auto c = b->Object()->GetComponent<engine::RectTransform>()->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  engine::Vec2 PanelPosition() const {
    return panel->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  int Listed() const {
    int n = 0;
    for (const auto& m : MySavedData::Instance()->ModalWindowsActive) n += m == modal ? 1 : 0;
    return n;
  }
  size_t ListSize() const { return MySavedData::Instance()->ModalWindowsActive.size(); }
};

}  // namespace test_support
