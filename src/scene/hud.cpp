/*
 * Builds the parts of the interface seen during play and leaves pointers to them in the
 * GameInterface it is handed. WireGame later copies those pointers into GameLoop and MyFeedback,
 * so the builders must run before it. Pieces used only for a moment are made once here and start
 * switched off, ready to be shown again and again. The unlock burst is instead returned, for the
 * caller to keep.
 */
#include "src/scene/hud.h"

#include <string>

#include "engine/canvas/fade_group.h"
#include "src/looks/icons.h"
#include "src/scene/ui_parts.h"
#include "src/ui/my_ui_burst.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

void BuildGemCounter(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  engine::GameObject* hud = Stretched(scene, "Hud", canvasRoot)->Object();
  engine::GameObject* area = SafeArea(scene, hud);
  // The corner radius of 55 is half the height of 110, which gives the pill fully round ends.
  engine::Image* pill = Shape(scene, "Gems", area, {anchor::kTopRight, {-190, -110}, {250, 110}},
                              engine::Image::Shape::RoundedRect, palette::kGlass, 55);
  pill->raycastTarget = false;
  ui.gemIcon = Icon(scene, "GemIcon", pill->Object(), {anchor::kCentre, {-75, 0}, {80, 80}},
                    looks::GemIcon(), palette::kGem)
                   ->Rect();
  ui.gemCounter = pill->Object();
  ui.gemsText =
      Text(scene, "GemsText", pill->Object(), {anchor::kCentre, {30, 0}, {140, 100}}, "0", 64);
}

void BuildPlayingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalPlaying = Window(scene, "playing", canvasRoot, false);
  engine::GameObject* area = SafeArea(scene, ui.modalPlaying->Object());

  // The running score, big, at the top centre between the corners.
  engine::GameObject* score =
      Element(scene, "Score", area, {anchor::kTop, {0, -290}, {600, 220}})->Object();
  // Reads ui.canvas, so the canvas must already be stored in ui when this runs.
  Slides(score, ui.canvas, Direction::Top);
  ui.scoreText = Text(scene, "ScoreText", score, {anchor::kCentre, {0, 0}, {600, 220}}, "0", 170);

  // The swish announcement, under the score; it fades in and out by itself.
  ui.swooshText = Text(scene, "SwooshText", area, {{0.5f, 0.7f}, {0, 0}, {900, 160}}, "SWISH!", 120,
                       palette::kGold);
  // Only the text component is switched off; its object stays active, unlike the point popups
  // below, whose whole objects are inactive.
  ui.swooshText->SetEnabled(false);
}

void BuildFeedbackLayer(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.feedbackLayer = Stretched(scene, "Feedback", canvasRoot);
  engine::GameObject* layer = ui.feedbackLayer->Object();
  // Popups and the flying gem share this anchor, so their anchored positions are measured from the
  // layer's lower-left corner.
  const Vec2 lowerLeft{0, 0};
  // Fills the slots ui.pointPopups already has and adds none; WireGame then hands over as many as
  // MyFeedback also has room for.
  for (size_t i = 0; i < ui.pointPopups.size(); ++i) {
    PointPopup& popup = ui.pointPopups[i];
    engine::GameObject* o =
        Element(scene, "Points" + std::to_string(i), layer, {lowerLeft, {0, 0}, {360, 200}})
            ->Object();
    popup.group = o->AddComponent<engine::FadeGroup>();
    popup.group->blocksRaycasts = false;
    popup.group->interactable = false;
    // A dark drop under the digits keeps them readable over the palest sky.
    popup.shadow = Text(scene, "PointsShadow", o, {anchor::kCentre, {6, -9}, {360, 200}}, "+1", 150,
                        {0.1f, 0.05f, 0.2f, 0.45f});
    popup.text = Text(scene, "PointsText", o, {anchor::kCentre, {0, 0}, {360, 200}}, "+1", 150);
    o->SetActive(false);
  }
  ui.gemFlyer = Icon(scene, "GemFlyer", layer, {lowerLeft, {0, 0}, {90, 90}}, looks::GemIcon(),
                     palette::kGem);
  ui.gemFlyer->Object()->SetActive(false);
}

MyUiBurst* BuildUnlockBurst(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 centre,
                            float wordsY) {
  engine::GameObject* o =
      Element(scene, "UnlockBurst", parent, {anchor::kTop, centre, {10, 10}})->Object();
  auto* burst = o->AddComponent<MyUiBurst>();
  burst->myDistance = 330;
  // Stars and confetti in the game's own colours.
  const engine::Color colours[] = {palette::kGold,      palette::kGem,   palette::kOrange,
                                   {1, 0.45f, 0.7f, 1}, palette::kGreen, palette::kWhite};
  for (int i = 0; i < 16; ++i) {
    // Six colours against a star at every third piece ties colour to shape: the six stars (0, 3,
    // 6, 9, 12, 15) are gold or pink, and the ten confetti pieces take the other four colours.
    const engine::Color c = colours[i % 6];
    engine::Graphic* piece =
        i % 3 == 0
            ? static_cast<engine::Graphic*>(
                  Icon(scene, "Star", o, {anchor::kCentre, {0, 0}, {70, 70}}, UiIcon::Star, c))
            : Shape(scene, "Confetti", o, {anchor::kCentre, {0, 0}, {i % 2 ? 26.0f : 40.0f, 18}},
                    engine::Image::Shape::RoundedRect, c, 6);
    // The piece is held as a Graphic, so it is cast back to Image to reach raycastTarget;
    // otherwise flying pieces could catch taps meant for the page.
    if (auto* image = dynamic_cast<engine::Image*>(piece)) image->raycastTarget = false;
    piece->Object()->SetActive(false);
    burst->myPieces.push_back(piece);
  }
  // Canvas y grows upwards, so wordsY is negated: a positive value puts the words below the
  // burst's centre.
  engine::GameObject* banner =
      Element(scene, "Unlocked", o, {anchor::kCentre, {0, -wordsY}, {700, 140}})->Object();
  burst->myBanner = banner->AddComponent<engine::FadeGroup>();
  burst->myBanner->blocksRaycasts = false;
  burst->myBanner->interactable = false;
  Text(scene, "UnlockedShadow", banner, {anchor::kCentre, {5, -7}, {700, 140}}, "UNLOCKED!", 84,
       {0.1f, 0.05f, 0.2f, 0.5f});
  Text(scene, "UnlockedText", banner, {anchor::kCentre, {0, 0}, {700, 140}}, "UNLOCKED!", 84,
       palette::kGold);
  banner->SetActive(false);
  return burst;
}

}  // namespace game_interface
