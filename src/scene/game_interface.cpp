/*
 * Assembles the interface under one canvas and returns a struct of pointers into it for the game
 * flow to wire. The canvas and backdrop template come first, then the template is handed to
 * GameLoop, and only then do the screen builders run, each filling its own fields of the shared
 * struct.
 */
#include "src/scene/game_interface.h"

#include "src/game/game_loop.h"
#include "src/scene/demo_screen.h"
#include "src/scene/end_screen.h"
#include "src/scene/hud.h"
#include "src/scene/instructions_overlay.h"
#include "src/scene/intro_screen.h"
#include "src/scene/ui_parts.h"
#include "src/ui/my_modal_bg.h"
#include "src/ui/open_windows_at_start.h"

namespace game_interface {

namespace {
// A canvas found by name keeps its own scaling settings. An object of that name without a Canvas
// component is passed over, and a second one is made.
engine::Canvas* FindOrMakeCanvas(engine::Scene& scene) {
  if (engine::GameObject* o = scene.FindObject("Canvas"))
    if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
  auto* canvas = scene.CreateObject("Canvas")->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1080, 1920});
  canvas->SetMatchWidthOrHeight(0.5f);
  return canvas;
}

// The black backdrop the darkening windows clone: inactive, so the template itself never shows.
engine::GameObject* BuildBackdropTemplate(engine::Scene& scene, engine::GameObject* canvasRoot) {
  engine::GameObject* root = ui_parts::Stretched(scene, "Prefab_ModalBG", canvasRoot)->Object();
  root->SetActive(false);
  engine::RectTransform* picture = ui_parts::Stretched(scene, "Image", root);
  auto* image = picture->Object()->AddComponent<engine::Image>();
  image->color = {0, 0, 0, 0};
  root->AddComponent<MyModal_BG>()->myImage = image;
  return root;
}
}  // namespace

GameInterface BuildGameInterface(engine::Scene& scene, const Options& options) {
  GameInterface ui;
  ui.canvas = FindOrMakeCanvas(scene);
  engine::GameObject* root = ui.canvas->Object();
  ui.backdropTemplate = BuildBackdropTemplate(scene, root);

  // The windows read the template from GameLoop when they set themselves up, so it is there first.
  GameLoop* loop = scene.FindObjectOfType<GameLoop>(true);
  if (!loop) loop = scene.CreateObject("GameLoop")->AddComponent<GameLoop>();
  loop->myPrefab_ModalBG = ui.backdropTemplate;

  // Call order is drawing order, later over earlier: the feedback layer has to follow the playing
  // window and precede the end window.
  BuildGemCounter(scene, root, ui);
  BuildIntroScreen(scene, root, ui);
  BuildPlayingScreen(scene, root, ui);
  BuildInstructions(scene, root, ui);
  BuildFeedbackLayer(scene, root, ui);
  BuildEndScreen(scene, root, ui);
  BuildRatingScreen(scene, root, ui);
  BuildDemoOverlay(scene, root, ui);  // over everything, so its catch takes every touch
  // Gathered only after the builders have set these pointers; before that they are null.
  ui.modals = {ui.modalIntro, ui.modalPlaying, ui.modalEnd, ui.modalRequestRating};

  // BuildGameScene passes false here when it wires the game, so the opener and the game flow don't
  // both open windows.
  if (options.openIntro) {
    auto* opener = scene.CreateObject("OpenIntro")->AddComponent<OpenWindowsAtStart>();
    opener->show = {ui.modalIntro};
    opener->close = {ui.modalEnd, ui.modalPlaying, ui.modalRequestRating};
  }
  return ui;
}

}  // namespace game_interface
