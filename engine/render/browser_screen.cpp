#include "engine/render/browser_screen.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {
namespace {

// The insets in CSS pixels, scaled to the canvas's drawable pixels: top, right, bottom, left.
// JavaScript, as the browser runs it.
// clang-format off
EM_JS(void, ReadSafeAreaInsets, (float* out), {
  const probe = document.getElementById('safe-area-probe');
  const canvas = Module['canvas'];
  let inset = [ 0, 0, 0, 0 ];
  if (probe && canvas && canvas.clientWidth > 0) {
    const style = getComputedStyle(probe);
    const scale = canvas.width / canvas.clientWidth;
    inset = [ 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft' ].map(
        side => (parseFloat(style[side]) || 0) * scale);
  }
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = inset[i];
});
// clang-format on

}  // namespace

PixelRect BrowserSafeArea(int drawableWidth, int drawableHeight, int frameWidth, int frameHeight) {
  float inset[4] = {0, 0, 0, 0};
  ReadSafeAreaInsets(inset);
  // The frame is centred: the bars around it take up that much of each inset already.
  const float barX = float(drawableWidth - frameWidth) * 0.5f;
  const float barY = float(drawableHeight - frameHeight) * 0.5f;
  const float top = std::max(0.0f, inset[0] - barY), bottom = std::max(0.0f, inset[2] - barY);
  const float right = std::max(0.0f, inset[1] - barX), left = std::max(0.0f, inset[3] - barX);
  const float w = float(frameWidth), h = float(frameHeight);
  return {std::min(left, w), std::min(bottom, h), std::max(0.0f, w - left - right),
          std::max(0.0f, h - bottom - top)};
}

}  // namespace engine
