/*
 * Assembles interface pieces out of scene objects, each builder resting on a simpler one. Element
 * and Stretched create the object and its rectangle, Shape and Text put an image or label on it,
 * and the buttons combine several of these with a Button on the face. Light text and icons get
 * their edge from OutlineFor. The builders hold no state of their own: each call creates new
 * objects under the given parent, or adds a component to the given element.
 */
#include "src/scene/ui_parts.h"

#include <cmath>

#include "src/ui/safe_area_fit.h"

namespace ui_parts {

// Decodes each sRGB channel to linear light and weighs them by their share in brightness. White
// gives 1 and kOrange about 0.40, so both get the outline; kInk gives about 0.03 and gets a fully
// transparent one. Alpha plays no part, so faint white text still gets the full edge.
Color OutlineFor(Color color) {
  // Relative luminance of the colour as drawn; above a third, white clouds wash it out.
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  const float luminance =
      0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
  return luminance > 0.33f ? palette::kOutline : Color{0, 0, 0, 0};
}

engine::RectTransform* Element(engine::Scene& scene, const std::string& name, GameObject* parent,
                               const Place& place) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  // Both anchors are the same point, so the size delta is the element's actual size, whatever the
  // parent's.
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(place.position);
  return rect;
}

engine::RectTransform* Stretched(engine::Scene& scene, const std::string& name,
                                 GameObject* parent) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors at opposite corners the size delta is added to the parent's size; zero makes
  // them equal.
  rect->SetSizeDelta({0, 0});
  return rect;
}

GameObject* SafeArea(engine::Scene& scene, GameObject* window) {
  GameObject* area = Stretched(scene, "SafeArea", window)->Object();
  area->AddComponent<SafeAreaFit>();
  return area;
}

engine::Image* Shape(engine::Scene& scene, const std::string& name, GameObject* parent,
                     const Place& place, engine::Image::Shape shape, Color color,
                     float cornerRadius) {
  auto* image = Element(scene, name, parent, place)->Object()->AddComponent<engine::Image>();
  image->shape = shape;
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

engine::Image* Icon(engine::Scene& scene, const std::string& name, GameObject* parent,
                    const Place& place, engine::UiIcon icon, Color color) {
  engine::Image* image = Shape(scene, name, parent, place, engine::Image::Shape::Sprite, color);
  image->sprite.icon = icon;
  // Worked out once from the colour passed in, so code that recolours the icon later must set the
  // outline too.
  image->outline = OutlineFor(color);
  image->raycastTarget = false;
  return image;
}

engine::Label* Text(engine::Scene& scene, const std::string& name, GameObject* parent,
                    const Place& place, const std::string& text, float fontSize, Color color,
                    bool bold) {
  auto* label = Element(scene, name, parent, place)->Object()->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->outline = OutlineFor(color);
  label->wrap = false;
  return label;
}

engine::Label* DisplayText(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Place& place, const std::string& text, float fontSize,
                           Color color) {
  engine::Label* label = Text(scene, name, parent, place, text, fontSize, color);
  label->display = true;
  return label;
}

// Takes no colour: Text's default white passes the luminance test, so the label gets kOutline.
engine::Label* ShadowedText(engine::Scene& scene, const std::string& name, GameObject* parent,
                            const Place& place, const std::string& text, float fontSize,
                            bool display) {
  engine::Label* label = Text(scene, name, parent, place, text, fontSize);
  label->display = display;
  return label;
}

// The circle itself carries the Button, while the ring and icon above it ignore touches.
// BuildIntroScreen looks up the child by the name "Icon" to hide it, so that name must stay, and
// the child is made even for UiIcon::None.
engine::Button* RoundButton(engine::Scene& scene, const std::string& name, GameObject* parent,
                            const Place& place, engine::UiIcon icon) {
  engine::Image* face =
      Shape(scene, name, parent, place, engine::Image::Shape::Circle, palette::kGlass);
  GameObject* o = face->Object();
  engine::Image* ring = Shape(scene, "Ring", o, {anchor::kCentre, {0, 0}, place.size},
                              engine::Image::Shape::Ring, palette::kRing);
  ring->thickness = 5;
  ring->raycastTarget = false;
  Icon(scene, "Icon", o, {anchor::kCentre, {0, 0}, place.size * 0.54f}, icon);
  return o->AddComponent<engine::Button>();
}

// The shadow is a sibling of the face, not its child, and is created first. Moving or hiding only
// the returned button's object leaves the shadow behind, so callers that animate the button do it
// through a parent holding both.
engine::Button* PillButton(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Place& place, Color color, const std::string& text, float fontSize,
                           engine::UiIcon icon, Color textColor) {
  const float radius = place.size.y * 0.5f;
  Place shadow = place;
  shadow.position.y -= 10;
  Shape(scene, name + "Shadow", parent, shadow, engine::Image::Shape::RoundedRect, palette::kShadow,
        radius)
      ->raycastTarget = false;
  engine::Image* face =
      Shape(scene, name, parent, place, engine::Image::Shape::RoundedRect, color, radius);
  GameObject* o = face->Object();
  // Icon and text centred together as one line; the text's width is estimated from its
  // length (the display face's capitals run about 0.6 of the font size each).
  const bool hasIcon = icon != engine::UiIcon::None;
  // For "PLAY" at size 96 on a 560 × 180 pill the icon is 90, the gap 33.6 and the text 4 × 57.6 =
  // 230.4, a line of 354. It starts at -177, which puts the icon's centre at -132 and the text's
  // at 61.8.
  const float iconSize = place.size.y * 0.5f, gap = hasIcon ? fontSize * 0.35f : 0;
  const float textWidth = float(text.size()) * fontSize * 0.6f;
  const float lineWidth = (hasIcon ? iconSize + gap : 0) + textWidth;
  const float left = -lineWidth * 0.5f;
  // Light text on the orange face takes a warm edge rather than the violet one.
  const bool warm = color == palette::kOrange && OutlineFor(textColor).a > 0;
  if (hasIcon) {
    engine::Image* glyph =
        Icon(scene, "Icon", o, {anchor::kCentre, {left + iconSize * 0.5f, 0}, {iconSize, iconSize}},
             icon, textColor);
    if (warm) glyph->outline = palette::kWarmOutline;
  }
  const float textCentre = hasIcon ? left + iconSize + gap + textWidth * 0.5f : 0;
  // The label's box keeps the pill's full size and is only moved sideways, so a poor width
  // estimate shifts the line off centre without resizing anything.
  engine::Label* label = DisplayText(
      scene, "Label", o, {anchor::kCentre, {textCentre, 0}, {place.size.x, place.size.y}}, text,
      fontSize, textColor);
  if (warm) label->outline = palette::kWarmOutline;
  return o->AddComponent<engine::Button>();
}

MyModal* Window(engine::Scene& scene, const std::string& name, GameObject* parent, bool darken) {
  auto* modal = Stretched(scene, name, parent)->Object()->AddComponent<MyModal>();
  modal->myShouldDarkenBG = darken;
  return modal;
}

// The element's children move along with it, so a group such as a pill and its shadow needs this
// only once, on their common parent.
MyUIAnimate* Slides(GameObject* element, engine::Canvas* canvas, MyUIAnimate::MyDirection from) {
  auto* animate = element->AddComponent<MyUIAnimate>();
  animate->myCanvas = canvas;
  animate->myDirection = from;
  animate->myAmount = MyUIAnimate::MyAmount::Canvas;
  animate->myOffScreenMode = MyUIAnimate::MyOffScreenMode::Off;
  return animate;
}

}  // namespace ui_parts
