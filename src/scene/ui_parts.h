#pragma once
// The building blocks of the game's interface, in its one look: white bold text with a soft violet
// edge and shadow, frosted glass circles and pills over the sky, warm orange for the main action,
// and white cards for the windows. Positions and sizes are canvas units (a 1080 × 1920 reference),
// relative to an anchor point of the parent.

#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/ui_icons.h"
#include "engine/scene/scene.h"
#include "src/ui/my_modal.h"
#include "src/ui/my_ui_animate.h"

namespace ui_parts {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace palette {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kShadow{0.1f, 0.05f, 0.2f, 0.35f};
inline constexpr Color kGlass{1, 1, 1, 0.22f};
inline constexpr Color kRing{1, 1, 1, 0.8f};
inline constexpr Color kOrange{1, 0.55f, 0.16f, 1};
inline constexpr Color kGem{0.45f, 0.95f, 1, 1};
inline constexpr Color kGold{1, 0.84f, 0.2f, 1};
inline constexpr Color kCard{0.99f, 0.98f, 1, 1};
inline constexpr Color kInk{0.2f, 0.14f, 0.36f, 1};  // text on a card
inline constexpr Color kSoftInk{0.2f, 0.14f, 0.36f, 0.12f};
inline constexpr Color kLavender{0.9f, 0.88f, 0.95f, 1};  // a quiet button on a card
inline constexpr Color kGreen{0.18f, 0.72f, 0.36f, 1};    // go ahead: the player can pay
inline constexpr Color kRed{0.86f, 0.24f, 0.28f, 1};      // refused: not enough gems
// The soft edge and drop shadow under light text and icons, which keeps them readable over a
// white cloud or a pale sky; on the orange buttons a deep warm brown instead.
inline constexpr Color kOutline{0.12f, 0.06f, 0.26f, 0.85f};
inline constexpr Color kWarmOutline{0.5f, 0.18f, 0.02f, 0.85f};
}  // namespace palette

// The outline light text or a light icon of this colour gets (kOutline); dark ones need none.
Color OutlineFor(Color color);

// Anchor points of the parent.
namespace anchor {
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
}  // namespace anchor

struct Place {
  Vec2 anchor = anchor::kCentre;
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

// An element of fixed size at an anchor of its parent.
engine::RectTransform* Element(engine::Scene& scene, const std::string& name, GameObject* parent,
                               const Place& place);
// An element covering its parent.
engine::RectTransform* Stretched(engine::Scene& scene, const std::string& name, GameObject* parent);
// A window's content area: stretched over the screen's safe area (the parent covers the screen).
GameObject* SafeArea(engine::Scene& scene, GameObject* window);

engine::Image* Shape(engine::Scene& scene, const std::string& name, GameObject* parent,
                     const Place& place, engine::Image::Shape shape, Color color,
                     float cornerRadius = 0);
// A code-drawn icon; it never catches touches, so the control under it gets them.
engine::Image* Icon(engine::Scene& scene, const std::string& name, GameObject* parent,
                    const Place& place, engine::UiIcon icon, Color color = palette::kWhite);
engine::Label* Text(engine::Scene& scene, const std::string& name, GameObject* parent,
                    const Place& place, const std::string& text, float fontSize,
                    Color color = palette::kWhite, bool bold = true);
// Titles and numbers: text in the display face, heavy of its own.
engine::Label* DisplayText(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Place& place, const std::string& text, float fontSize,
                           Color color = palette::kWhite);
// Large white text: outlined, its shadow a little below and to the right.
engine::Label* ShadowedText(engine::Scene& scene, const std::string& name, GameObject* parent,
                            const Place& place, const std::string& text, float fontSize,
                            bool display = false);

// A frosted round button with a white ring and an icon; the icon is the button's only child.
engine::Button* RoundButton(engine::Scene& scene, const std::string& name, GameObject* parent,
                            const Place& place, engine::UiIcon icon);
// A pill-shaped button of one colour, its shadow under it, with a label in the display face and
// optionally an icon left of the label.
engine::Button* PillButton(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Place& place, Color color, const std::string& text, float fontSize,
                           engine::UiIcon icon = engine::UiIcon::None,
                           Color textColor = palette::kWhite);

// A window's root, covering the screen; darkening windows get a backdrop behind their content.
MyModal* Window(engine::Scene& scene, const std::string& name, GameObject* parent, bool darken);

// Makes an element a piece of a window that slides off towards a side of the canvas when hidden.
MyUIAnimate* Slides(GameObject* element, engine::Canvas* canvas, MyUIAnimate::MyDirection from);

}  // namespace ui_parts
