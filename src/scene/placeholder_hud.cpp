/*
 * Rebuilds a whole intro screen from plain quads and texts every frame. LateUpdate clears the
 * frame's list, derives one scale from the screen size and queues the top bar, title, play button
 * and round buttons in turn, with Shape and Label filling in each entry. Nothing is kept between
 * frames except the two public numbers, so a change to them shows on the next update.
 */
#include "src/scene/placeholder_hud.h"

#include <algorithm>
#include <string>

#include "engine/platform/screen.h"
#include "engine/render/ui_frame.h"
#include "engine/render/ui_icons.h"

namespace {
using engine::Color;
using engine::UiIcon;
using engine::UiQuad;
using engine::UiShape;
using engine::UiText;
using engine::Vec2;

// Corners run from the lowest x and y along x first, then round the box; y grows upwards here.
void Box(Vec2 centre, Vec2 size, Vec2 (&corners)[4]) {
  const Vec2 h = size * 0.5f;
  corners[0] = centre - h;
  corners[1] = {centre.x + h.x, centre.y - h.y};
  corners[2] = centre + h;
  corners[3] = {centre.x - h.x, centre.y + h.y};
}

UiQuad Shape(Vec2 centre, Vec2 size, Color color, UiShape shape, float radius = 0,
             UiIcon icon = UiIcon::None) {
  UiQuad q;
  Box(centre, size, q.corners);
  q.size = size;
  q.color = color;
  q.shape = shape;
  q.cornerRadius = radius;
  q.iconId = uint16_t(icon);
  return q;
}

UiText Label(std::string text, Vec2 centre, Vec2 size, float pixels, Color color, bool bold) {
  UiText t;
  t.text = std::move(text);
  Box(centre, size, t.corners);
  t.size = size;
  t.pixelSize = pixels;
  t.color = color;
  t.bold = bold;
  t.wrap = false;
  return t;
}
}  // namespace

void PlaceholderHud::LateUpdate() {
  engine::UiFrame* frame = engine::UiFrame::TryCurrent();
  // Without a current frame or screen there is nothing to draw into or measure, so the update is
  // skipped.
  const engine::Screen* screen = engine::Screen::TryCurrent();
  if (!frame || !screen) return;
  engine::UiDrawList& list = frame->list;
  // Drops whatever was queued in this list earlier in the frame.
  list.Clear();
  const float w = float(screen->Width()), h = float(screen->Height());
  // The smaller ratio wins, so the layout fits both ways: 1536 × 2048 gives min(1.42, 1.07), about
  // 1.07.
  const float s = std::min(w / 1080.0f, h / 1920.0f);
  const engine::PixelRect& safe = screen->SafeArea();
  const float top = safe.y + safe.height, cx = w * 0.5f;
  const Color white{1, 1, 1, 1}, shadow{0.1f, 0.05f, 0.2f, 0.35f}, glass{1, 1, 1, 0.22f};

  // Top bar: sound on the left, gems on the right.
  const float barY = top - 110 * s;
  list.Add(Shape({110 * s, barY}, {140 * s, 140 * s}, glass, UiShape::Circle));
  list.Add(Shape({110 * s, barY}, {84 * s, 84 * s}, white, UiShape::Icon, 0, UiIcon::SoundOn));
  list.Add(Shape({w - 190 * s, barY}, {250 * s, 110 * s}, glass, UiShape::RoundedRect, 55 * s));
  list.Add(Shape({w - 265 * s, barY}, {80 * s, 80 * s}, {0.45f, 0.95f, 1, 1}, UiShape::Icon, 0,
                 UiIcon::Gem));
  list.Add(
      Label(std::to_string(gems), {w - 160 * s, barY}, {120 * s, 100 * s}, 64 * s, white, true));

  // Title and best score.
  const float titleY = top - std::min(420 * s, 0.13f * h);
  list.Add(
      Label("BANKSHOT", {cx + 6 * s, titleY - 8 * s}, {1000 * s, 200 * s}, 150 * s, shadow, true));
  list.Add(Label("BANKSHOT", {cx, titleY}, {1000 * s, 200 * s}, 150 * s, white, true));
  list.Add(Label("BEST " + std::to_string(bestScore), {cx, titleY - 150 * s}, {800 * s, 90 * s},
                 64 * s, {1, 1, 1, 0.9f}, true));

  // Play, and the round buttons under it, over the lower sky.
  const float playY = h * 0.36f;
  list.Add(Shape({cx, playY - 10 * s}, {560 * s, 180 * s}, shadow, UiShape::RoundedRect, 90 * s));
  list.Add(
      Shape({cx, playY}, {560 * s, 180 * s}, {1, 0.55f, 0.16f, 1}, UiShape::RoundedRect, 90 * s));
  list.Add(Shape({cx - 150 * s, playY}, {90 * s, 90 * s}, white, UiShape::Icon, 0, UiIcon::Play));
  list.Add(Label("PLAY", {cx + 40 * s, playY}, {300 * s, 150 * s}, 96 * s, white, true));
  const UiIcon icons[] = {UiIcon::Leaderboard, UiIcon::Share, UiIcon::Star};
  for (int i = 0; i < 3; ++i) {
    // The middle button sits at cx and the others 220 reference pixels to either side, which
    // leaves 70 between circles 150 wide.
    const Vec2 c{cx + float(i - 1) * 220 * s, playY - 240 * s};
    list.Add(Shape(c, {150 * s, 150 * s}, glass, UiShape::Circle));
    list.Add(Shape(c, {150 * s, 150 * s}, {1, 1, 1, 0.8f}, UiShape::Ring, 0));
    // Shape takes no thickness, so it is set on the quad just added; this must directly follow the
    // ring's Add.
    list.quads.back().thickness = 5 * s;
    list.Add(Shape(c, {80 * s, 80 * s}, white, UiShape::Icon, 0, icons[i]));
  }
}
