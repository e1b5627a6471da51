#include "src/scene/instructions_overlay.h"

#include "src/looks/hand_icon.h"
#include "src/scene/ui_parts.h"
#include "src/ui/my_hand_path.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;

namespace {
// The hand, canvas units square, and where its fingertip lies in it (the pointing finger's pad).
constexpr float kHandSize = 210;
constexpr Vec2 kFingertip{0.475f, 0.87f};
// The ink is the player's bar's warm yellow, edged dark so it reads over bright skies too.
constexpr Color kInk{1, 0.84f, 0.22f, 1};
constexpr Color kInkEdge{0.2f, 0.14f, 0.36f, 0.9f};
constexpr float kInkWidth = 22, kInkEdgeWidth = 5;

engine::Image* HandPicture(engine::Scene& scene, const char* name, GameObject* lane, UiIcon icon,
                           Color color) {
  engine::Image* image = Icon(
      scene, name, lane, {anchor::kCentre, {-kHandRange, 0}, {kHandSize, kHandSize}}, icon, color);
  image->Object()->GetComponent<engine::RectTransform>()->SetPivot(kFingertip);
  return image;
}
}  // namespace

void BuildInstructions(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  engine::GameObject* overlay = Stretched(scene, "Instructions", canvasRoot)->Object();
  engine::GameObject* area = SafeArea(scene, overlay);

  // The lane the hand slides along: the game lays it over the stroke it picks for the held ball
  // (until then it lies across the upper sky), anchored at the screen's middle.
  engine::GameObject* lane =
      Element(scene, "HandLane", overlay, {anchor::kCentre, {0, 400}, {kHandRange * 2, 40}})
          ->Object();
  // The whole stroke, faint: where the line goes.
  Shape(scene, "Stroke", lane, {anchor::kCentre, {0, 0}, {kHandRange * 2 + kInkWidth, kInkWidth}},
        engine::Image::Shape::RoundedRect, {1, 1, 1, 0.45f}, kInkWidth / 2)
      ->raycastTarget = false;
  // The line as the finger draws it, from the sweep's start to the fingertip; the yellow inside
  // stretches with its dark edge.
  const float edge = kInkWidth + 2 * kInkEdgeWidth;
  engine::Image* inkEdge =
      Shape(scene, "InkEdge", lane, {anchor::kCentre, {-kHandRange - edge / 2, 0}, {0, edge}},
            engine::Image::Shape::RoundedRect, kInkEdge, edge / 2);
  inkEdge->raycastTarget = false;
  auto* edgeRect = inkEdge->Object()->GetComponent<engine::RectTransform>();
  edgeRect->SetPivot({0, 0.5f});
  edgeRect->SetAnchoredPosition({-kHandRange - edge / 2, 0});
  engine::RectTransform* inkRect = Stretched(scene, "Ink", inkEdge->Object());
  inkRect->SetOffsetMin({kInkEdgeWidth, kInkEdgeWidth});
  inkRect->SetOffsetMax({-kInkEdgeWidth, -kInkEdgeWidth});
  auto* ink = inkRect->Object()->AddComponent<engine::Image>();
  ink->shape = engine::Image::Shape::RoundedRect;
  ink->cornerRadius = kInkWidth / 2;
  ink->color = kInk;
  ink->raycastTarget = false;

  // The hand: solid white, outlined dark, with a soft shadow below and to the right; the three
  // fade together as the sweep fades the hand.
  engine::Image* shadow =
      HandPicture(scene, "HandShadow", lane, looks::HandOutlineIcon(), {0.1f, 0.05f, 0.2f, 1});
  engine::Image* outline =
      HandPicture(scene, "HandOutline", lane, looks::HandOutlineIcon(), palette::kInk);
  ui.instructionsHand = HandPicture(scene, "Hand", lane, UiIcon::HandPointer, palette::kWhite);

  auto* path = lane->AddComponent<MyHandPath>();
  path->myHand = ui.instructionsHand;
  path->myInk = inkEdge;
  path->myFollowers = {{shadow, {12, -16}, 0.4f}, {outline, {0, 0}, 1}};
  ui.instructionsPath = path;

  engine::Image* card = Shape(scene, "Hint", area, {{0.5f, 0.3f}, {0, 0}, {900, 230}},
                              engine::Image::Shape::RoundedRect, {0.1f, 0.05f, 0.2f, 0.45f}, 50);
  card->raycastTarget = false;
  ShadowedText(scene, "HintTitle", card->Object(), {anchor::kCentre, {0, 40}, {880, 110}},
               "DRAW A LINE", 84);
  Text(scene, "HintText", card->Object(), {anchor::kCentre, {0, -55}, {860, 70}},
       "Bounce the ball into the hoop", 50, {1, 1, 1, 0.9f}, false);
  ui.instructions = overlay;
  overlay->SetActive(false);
}

}  // namespace game_interface
