#pragma once
// The page's safe area: what the browser says of notches and the home bar (the CSS insets
// env(safe-area-inset-*), read from an element of our page that is padded by them), in the
// pixels of the frame the game draws.

#include "engine/platform/screen.h"

namespace engine {

// The safe part of a frameWidth × frameHeight frame centred in a drawable of drawableWidth ×
// drawableHeight pixels; the whole frame when the page has no insets (or no such element).
PixelRect BrowserSafeArea(int drawableWidth, int drawableHeight, int frameWidth, int frameHeight);

}  // namespace engine
