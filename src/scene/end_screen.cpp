#include "src/scene/end_screen.h"

#include "src/scene/ui_parts.h"
#include "src/ui/my_score_card.h"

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
      Card(scene, SafeArea(scene, ui.modalEnd->Object()), ui.canvas, {820, 1040});

  ui.modalEnd->myTitle = DisplayText(scene, "Title", card, {anchor::kTop, {0, -150}, {760, 140}},
                                     "Game Over", 104, palette::kInk);

  // A score card: on a tinted panel, the score large on the left, the best beside it, a rule
  // between.
  constexpr float kColumn = 185, kCaptionY = -290, kNumberY = -440;
  const Color caption{palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.7f};
  Shape(scene, "Scores", card, {anchor::kTop, {0, -405}, {720, 330}},
        engine::Image::Shape::RoundedRect, palette::kSoftInk, 48)
      ->raycastTarget = false;
  Text(scene, "ScoreCaption", card, {anchor::kTop, {-kColumn, kCaptionY}, {360, 60}}, "SCORE", 44,
       caption);
  Text(scene, "BestCaption", card, {anchor::kTop, {kColumn, kCaptionY}, {360, 60}}, "BEST", 44,
       caption);
  Shape(scene, "Rule", card, {anchor::kTop, {0, -405}, {6, 250}}, engine::Image::Shape::RoundedRect,
        palette::kCard, 3)
      ->raycastTarget = false;
  auto* numbers = card->AddComponent<MyScoreCard>();
  numbers->myScore =
      DisplayText(scene, "ScoreNumber", card, {anchor::kTop, {-kColumn, kNumberY}, {350, 220}}, "0",
                  230, palette::kInk);
  numbers->myBest =
      DisplayText(scene, "BestNumber", card, {anchor::kTop, {kColumn, kNumberY}, {350, 180}}, "0",
                  150, palette::kInk);
  // What the game writes; the card shows it in the two numbers above.
  ui.summaryScoreText =
      Text(scene, "SummaryScoreText", card, {anchor::kTop, {0, kNumberY}, {700, 220}},
           "Score\n0\n\nBest\n0", 70, palette::kInk);
  ui.summaryScoreText->SetEnabled(false);
  numbers->mySummary = ui.summaryScoreText;

  // A new best: a gold ribbon hung over the card's top edge, starred at both ends.
  engine::Image* ribbon = Shape(scene, "HighScore", card, {anchor::kTop, {0, 0}, {560, 110}},
                                engine::Image::Shape::RoundedRect, palette::kGold, 55);
  ribbon->raycastTarget = false;
  for (float side : {-1.0f, 1.0f})
    Icon(scene, "Star", ribbon->Object(), {anchor::kCentre, {side * 228, 2}, {62, 62}},
         UiIcon::Star, palette::kInk);
  DisplayText(scene, "Label", ribbon->Object(), {anchor::kCentre, {0, -2}, {380, 110}}, "NEW BEST!",
              64, palette::kInk);
  ui.highScore = ribbon->Object();
  ui.highScore->SetActive(false);

  ui.playAgainButton =
      PillButton(scene, "ReplayButton", card, {anchor::kBottom, {0, 330}, {640, 170}},
                 palette::kOrange, "PLAY AGAIN", 66, UiIcon::Retry);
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
  ui.modalRequestRating->myTitle =
      DisplayText(scene, "Title", card, {anchor::kTop, {0, -290}, {780, 120}}, "Enjoying Bankshot?",
                  76, palette::kInk);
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
