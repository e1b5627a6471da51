/*
 * Compares the element's size with its parent's rectangle on each axis and applies the smaller
 * ratio to both.
 */
#include "src/ui/fit_in_parent.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/game_object.h"

void FitInParent::Fit() {
  auto* rect = Object()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 room = rect->ParentRect().size;
  const engine::Vec2 size = rect->Rect().size;
  float scale = 1;
  // An axis without size is skipped, so nothing divides by zero; 300 wide in 240 gives 0.8.
  if (size.x > 0 && room.x > 0) scale = std::min(scale, room.x / size.x);
  if (size.y > 0 && room.y > 0) scale = std::min(scale, room.y / size.y);
  GetTransform().SetLocalScale({scale, scale, 1});
}
