#pragma once
// The screen shapes (width / height) the game's layout is made for: from the tallest phones to a
// 4:3 tablet, all portrait. A desktop window beyond them shows the nearest one letterboxed, so the
// interface never has to fit a landscape or a sliver.

namespace screen_shapes {

constexpr float kNarrowest = 9.0f / 20;  // the tallest phones
constexpr float kWidest = 3.0f / 4;      // a 4:3 tablet held upright

}  // namespace screen_shapes
