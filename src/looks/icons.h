#pragma once
// The game's own interface icons, registered with the engine the first time each is asked for.

#include "engine/render/ui_icons.h"

namespace looks {

// A cut jewel seen from the side, its facets drawn as thin gaps.
engine::UiIcon GemIcon();

}  // namespace looks
