#include "src/scene/hud.h"

#include "src/looks/icons.h"
#include "src/scene/ui_parts.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

void BuildGemCounter(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  engine::GameObject* hud = Stretched(scene, "Hud", canvasRoot)->Object();
  engine::GameObject* area = SafeArea(scene, hud);
  engine::Image* pill = Shape(scene, "Gems", area, {anchor::kTopRight, {-190, -110}, {250, 110}},
                              engine::Image::Shape::RoundedRect, palette::kGlass, 55);
  pill->raycastTarget = false;
  Icon(scene, "GemIcon", pill->Object(), {anchor::kCentre, {-75, 0}, {80, 80}}, looks::GemIcon(),
       palette::kGem);
  ui.gemsText =
      Text(scene, "GemsText", pill->Object(), {anchor::kCentre, {30, 0}, {140, 100}}, "0", 64);
}

void BuildPlayingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalPlaying = Window(scene, "playing", canvasRoot, false);
  engine::GameObject* area = SafeArea(scene, ui.modalPlaying->Object());

  // The running score, big, at the top centre between the corners.
  engine::GameObject* score =
      Element(scene, "Score", area, {anchor::kTop, {0, -290}, {600, 220}})->Object();
  Slides(score, ui.canvas, Direction::Top);
  ui.scoreText = Text(scene, "ScoreText", score, {anchor::kCentre, {0, 0}, {600, 220}}, "0", 170);

  // The swish announcement, under the score; it fades in and out by itself.
  ui.swooshText = Text(scene, "SwooshText", area, {{0.5f, 0.7f}, {0, 0}, {900, 160}}, "SWISH!", 120,
                       palette::kGold);
  ui.swooshText->SetEnabled(false);
}

}  // namespace game_interface
