#include "src/scene/demo_screen.h"

#include "src/scene/ui_parts.h"

namespace game_interface {

using namespace ui_parts;

void BuildDemoOverlay(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  engine::GameObject* overlay = Stretched(scene, "DemoOverlay", canvasRoot)->Object();
  // Clear, but it takes every touch: the demo's whole screen is one play button.
  auto* catcher = overlay->AddComponent<engine::Image>();
  catcher->color = {0, 0, 0, 0};
  ui.demoPlayButton = overlay->AddComponent<engine::Button>();
  // A press must not darken the whole screen.
  ui.demoPlayButton->pressedColor = ui.demoPlayButton->normalColor;
  engine::GameObject* area = SafeArea(scene, overlay);
  // Low on the screen, under the hoop's places and above the court, on a dark card that reads
  // over any sky and cloud.
  engine::Image* card = Shape(scene, "DemoHint", area, {{0.5f, 0.2f}, {0, 0}, {640, 190}},
                              engine::Image::Shape::RoundedRect, {0.1f, 0.05f, 0.2f, 0.65f}, 50);
  card->raycastTarget = false;
  Text(scene, "DemoTitle", card->Object(), {anchor::kCentre, {0, 48}, {600, 70}}, "DEMO", 48,
       {1, 1, 1, 0.8f});
  ui.demoHint = ShadowedText(scene, "DemoTapToPlay", card->Object(),
                             {anchor::kCentre, {0, -30}, {620, 110}}, "TAP TO PLAY", 80);
  ui.demoOverlay = overlay;
  overlay->SetActive(false);
}

}  // namespace game_interface
