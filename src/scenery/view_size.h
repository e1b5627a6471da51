#pragma once
// The view's width and height in world units at the depth of an object, as the clouds read them.
// Until the scene points it elsewhere it computes them from the main camera: orthographic, twice
// the world |y| (|x|) of the screen point (0, -1) ((1, 0)) at depth 0; otherwise distance to
// the object × 2 × tan(fov / 2), times width over height for the width.

#include "engine/scene/game_object.h"

namespace scenery {

using ViewMeasure = float (*)(engine::GameObject* target);

float ViewWidth(engine::GameObject* target);
float ViewHeight(engine::GameObject* target);
// Replaces the measures (nullptr restores the camera formulas).
void SetViewSize(ViewMeasure width, ViewMeasure height);

}  // namespace scenery
