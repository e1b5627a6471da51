#pragma once
// Reading a drawn frame back: the colour of one pixel of a captured RGB frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace test_support {

// Pixel (x, y from the bottom-left, as the screen counts) of an RGB frame whose rows run top
// first, as engine::CaptureFrame returns it; channels from 0 to 1.
inline engine::Vec3 FramePixel(const std::vector<uint8_t>& rgb, int w, int h, engine::Vec2 at) {
  const int x = int(at.x), y = int(at.y);
  const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
  return engine::Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

}  // namespace test_support
