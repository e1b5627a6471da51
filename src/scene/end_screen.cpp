#include "src/scene/end_screen.h"

#include "src/scene/ui_parts.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

namespace {
// A white card in the middle of the safe area, sliding in from below.
engine::GameObject* Card(engine::Scene& scene, engine::GameObject* area, engine::Canvas* canvas,
                         Vec2 size) {
  engine::Image* card = Shape(scene, "Panel", area, {anchor::kCentre, {0, 0}, size},
                              engine::Image::Shape::RoundedRect, palette::kCard, 64);
  Slides(card->Object(), canvas, Direction::Bottom);
  return card->Object();
}

// A round button on a card: a soft tinted disc with a dark icon.
engine::Button* CardRoundButton(engine::Scene& scene, const std::string& name,
                                engine::GameObject* card, Vec2 position, UiIcon icon) {
  engine::Image* face = Shape(scene, name, card, {anchor::kBottom, position, {130, 130}},
                              engine::Image::Shape::Circle, palette::kSoftInk);
  Icon(scene, "Icon", face->Object(), {anchor::kCentre, {0, 0}, {70, 70}}, icon, palette::kInk);
  return face->Object()->AddComponent<engine::Button>();
}
}  // namespace

void BuildEndScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalEnd = Window(scene, "end", canvasRoot, true);
  engine::GameObject* card =
      Card(scene, SafeArea(scene, ui.modalEnd->Object()), ui.canvas, {820, 1180});

  ui.modalEnd->myTitle = Text(scene, "Title", card, {anchor::kTop, {0, -130}, {760, 140}},
                              "Game Over", 110, palette::kInk);
  engine::Image* ribbon = Shape(scene, "HighScore", card, {anchor::kTop, {0, -250}, {380, 80}},
                                engine::Image::Shape::RoundedRect, palette::kGold, 40);
  ribbon->raycastTarget = false;
  Text(scene, "Label", ribbon->Object(), {anchor::kCentre, {0, 0}, {360, 80}}, "NEW BEST!", 48);
  ui.highScore = ribbon->Object();
  ui.highScore->SetActive(false);

  ui.summaryScoreText =
      Text(scene, "SummaryScoreText", card, {anchor::kCentre, {0, 60}, {700, 460}},
           "Score\n0\n\nBest\n0", 70, palette::kInk);

  ui.playAgainButton =
      PillButton(scene, "ReplayButton", card, {anchor::kBottom, {0, 330}, {640, 170}},
                 palette::kOrange, "PLAY AGAIN", 62, UiIcon::Retry);
  ui.endShareButton = CardRoundButton(scene, "EndShareButton", card, {-110, 140}, UiIcon::Share);
  ui.homeButton = CardRoundButton(scene, "HomeButton", card, {110, 140}, UiIcon::Home);
  // Play again is no close button: an advert may take its press, and the window must still be
  // there for the next one. The game closes it when it starts.
  ui.modalEnd->myCloseButtons = {ui.homeButton};
}

void BuildRatingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalRequestRating = Window(scene, "rating", canvasRoot, true);
  engine::GameObject* card =
      Card(scene, SafeArea(scene, ui.modalRequestRating->Object()), ui.canvas, {820, 860});

  for (int i = 0; i < 5; ++i)
    Icon(scene, "Star", card, {anchor::kTop, {float(i - 2) * 110, -130}, {96, 96}}, UiIcon::Star,
         palette::kGold);
  ui.modalRequestRating->myTitle = Text(scene, "Title", card, {anchor::kTop, {0, -290}, {780, 120}},
                                        "Enjoying Bankshot?", 70, palette::kInk);
  engine::Label* subtitle =
      Text(scene, "SubTitle", card, {anchor::kCentre, {0, -10}, {720, 150}},
           "A rating in the store helps a lot. It only takes a moment.", 48, palette::kInk, false);
  subtitle->wrap = true;
  ui.modalRequestRating->mySubTitle = subtitle;

  ui.rateLaterButton =
      PillButton(scene, "RatingCloseButton", card, {anchor::kBottom, {-195, 140}, {340, 140}},
                 palette::kLavender, "NOT NOW", 54, UiIcon::None, palette::kInk);
  ui.rateYesButton =
      PillButton(scene, "RatingRateButton", card, {anchor::kBottom, {195, 140}, {340, 140}},
                 palette::kOrange, "RATE", 60, UiIcon::Star);
  ui.modalRequestRating->myYesButton = ui.rateYesButton;
  ui.modalRequestRating->myCloseButtons = {ui.rateLaterButton, ui.rateYesButton};
}

}  // namespace game_interface
