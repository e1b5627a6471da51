/*
 * Turns the safe area's pixels into anchor fractions held within 0 to 1, every frame; without a
 * rect, a screen or a positive size the element stays as it was.
 */
#include "src/ui/safe_area_fit.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

void SafeAreaFit::Fit() {
  auto* rect = Object()->GetComponent<engine::RectTransform>();
  const engine::Screen* screen = engine::Screen::TryCurrent();
  if (!rect || !screen || screen->Width() <= 0 || screen->Height() <= 0) return;
  const float w = float(screen->Width()), h = float(screen->Height());
  const engine::PixelRect& safe = screen->SafeArea();
  auto fraction = [](float v, float size) { return std::clamp(v / size, 0.0f, 1.0f); };
  // On a 2000 pixel width, x 100 and width 1800 give 0.05 and 0.95.
  rect->SetAnchors({fraction(safe.x, w), fraction(safe.y, h)},
                   {fraction(safe.x + safe.width, w), fraction(safe.y + safe.height, h)});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}
