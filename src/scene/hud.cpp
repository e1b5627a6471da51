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
  ui.gemsText = DisplayText(scene, "GemsText", pill->Object(),
                            {anchor::kCentre, {30, 0}, {140, 100}}, "0", 64);
}

void BuildPlayingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalPlaying = Window(scene, "playing", canvasRoot, false);
  engine::GameObject* area = SafeArea(scene, ui.modalPlaying->Object());

  // The running score, big, at the top centre between the corners.
  engine::GameObject* score =
      Element(scene, "Score", area, {anchor::kTop, {0, -290}, {600, 220}})->Object();
  Slides(score, ui.canvas, Direction::Top);
  ui.scoreText =
      DisplayText(scene, "ScoreText", score, {anchor::kCentre, {0, 0}, {600, 220}}, "0", 170);

  // The swish announcement, under the score; it fades in and out by itself.
  ui.swooshText = DisplayText(scene, "SwooshText", area, {{0.5f, 0.7f}, {0, 0}, {900, 160}},
                              "SWISH!", 120, palette::kGold);
  ui.swooshText->SetEnabled(false);
}

void BuildInstructions(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  engine::GameObject* overlay = Stretched(scene, "Instructions", canvasRoot)->Object();
  engine::GameObject* area = SafeArea(scene, overlay);
  // The ball waits high up; the hand sweeps across the sky under it, showing the stroke.
  engine::GameObject* lane =
      Element(scene, "HandLane", area, {{0.5f, 0.68f}, {0, 0}, {900, 200}})->Object();
  Shape(scene, "Stroke", lane, {anchor::kCentre, {0, 0}, {kHandRange * 2, 16}},
        engine::Image::Shape::RoundedRect, {1, 1, 1, 0.35f}, 8)
      ->raycastTarget = false;
  ui.instructionsHand =
      Icon(scene, "Hand", lane, {anchor::kCentre, {0, 0}, {170, 170}}, UiIcon::HandPointer);
  engine::Image* card = Shape(scene, "Hint", area, {{0.5f, 0.3f}, {0, 0}, {900, 230}},
                              engine::Image::Shape::RoundedRect, {0.1f, 0.05f, 0.2f, 0.45f}, 50);
  card->raycastTarget = false;
  ShadowedText(scene, "HintTitle", card->Object(), {anchor::kCentre, {0, 40}, {880, 110}},
               "DRAW A LINE", 84, true);
  Text(scene, "HintText", card->Object(), {anchor::kCentre, {0, -55}, {860, 70}},
       "Bounce the ball into the hoop", 50, {1, 1, 1, 0.9f}, false);
  ui.instructions = overlay;
  overlay->SetActive(false);
}

}  // namespace game_interface
