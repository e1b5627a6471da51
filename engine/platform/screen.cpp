#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::Set(int width, int height, float dpi, PixelRect safeArea) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // 0 stands for a density the platform cannot tell; layouts that need one decide what that means.
  dpi_ = dpi > 0 && std::isfinite(dpi) ? dpi : 0.0f;
  // Keep the safe area inside the screen whatever a profile says.
  safeArea.x = std::clamp(safeArea.x, 0.0f, float(width_));
  safeArea.y = std::clamp(safeArea.y, 0.0f, float(height_));
  safeArea.width = std::clamp(safeArea.width, 0.0f, float(width_) - safeArea.x);
  safeArea.height = std::clamp(safeArea.height, 0.0f, float(height_) - safeArea.y);
  safeArea_ = safeArea;
}

void Screen::Set(int width, int height, float dpi) {
  Set(width, height, dpi, {0, 0, float(std::max(1, width)), float(std::max(1, height))});
}

}  // namespace engine
