#pragma once
// The screen the game draws to: size in pixels, density and the safe area. The window (or a phone
// profile) keeps it current; tests set it directly. Everything that lays out reads it each frame,
// so a resize is seen at once.

#include "engine/base/service.h"
#include "engine/math/math.h"

namespace engine {

// A rectangle in pixels from the bottom-left corner.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Screen : public Service<Screen> {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Dots per inch; 0 when the platform cannot tell.
  float Dpi() const { return dpi_; }
  // The part of the screen clear of notches, cut-outs and the home bar.
  const PixelRect& SafeArea() const { return safeArea_; }

  // Sizes below 1 pixel are raised to 1, so layouts never divide by zero.
  void Set(int width, int height, float dpi, PixelRect safeArea);
  // The whole screen is safe.
  void Set(int width, int height, float dpi);

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 420;
  PixelRect safeArea_{0, 0, 1080, 1920};
};

}  // namespace engine
