#pragma once
// What the stand-ins draw over the game (house adverts, the leaderboard screen, the share sheet):
// small builders on the engine's canvas. Each overlay is a root object with its own canvas above
// the game's, kept across scene loads, so it covers the game and catches touches first. Its canvas
// is the platform's, not the game's: a capture of the game's frame (a shared picture) leaves it
// out, as a phone's would.

#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"

namespace engine::sdk::overlay {

// Above every canvas of the game.
constexpr int kSortOrder = 30000;

// The text of the leaderboard screen and the share sheet: ink, and quiet for what is secondary.
constexpr Color kInk{0.12f, 0.14f, 0.2f, 1};
constexpr Color kQuiet{0.42f, 0.44f, 0.5f, 1};

// A root with a canvas laid out against a 1080 × 1920 portrait (pixelUnits: one unit per pixel).
GameObject* Root(Scene& scene, const std::string& name, int sortOrderAbove = 0,
                 bool pixelUnits = false);
// An element between two anchors of its parent, inset by the offsets (lower-left, upper-right).
RectTransform* Box(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchorMin,
                   Vec2 anchorMax, Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0});
// An element of fixed size at one anchor of its parent.
RectTransform* At(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                  Vec2 position, Vec2 size);
Image* Fill(GameObject* element, Color color, Image::Shape shape = Image::Shape::Rect,
            float cornerRadius = 0);
Label* Text(GameObject* element, const std::string& text, float size, Color color,
            bool bold = false, TextAlign align = TextAlign::Center);
// A button on an element, drawn as a filled shape, with its listener.
Button* ButtonOn(GameObject* element, Color color, Image::Shape shape, float cornerRadius,
                 std::function<void()> onClick);

}  // namespace engine::sdk::overlay
