#pragma once
// The interface icons, drawn in code as signed distance shapes. Internal to engine/render.

#include <cstdint>
#include <vector>

#include "engine/render/ui_icons.h"

namespace engine::icons {

// Signed distance from (x, y) to the icon's shape, in the icon's square [-1, 1]², y up;
// negative inside.
float Distance(UiIcon icon, float x, float y);
// White RGBA pixels of size × size, rows top first, alpha from the shape with a soft pixel edge.
void Rasterise(UiIcon icon, int size, std::vector<uint8_t>& rgba);

}  // namespace engine::icons
