#pragma once
// A headless window on the offscreen driver with a small screen, and pixel reads of the frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/app.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"

namespace render_test {

struct Rgb {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    std::string error;
    window = engine::Window::Open(o, error);
    ASSERT_TRUE(window) << error;
    app.AddSystem(window.get());
  }
  void TearDown() override {
    app.Shutdown();
    if (window) app.RemoveSystem(window.get());
  }
  // Draws one frame and reads it back.
  void Frame() {
    app.Step(0.02f);
    ASSERT_TRUE(window->GetRenderer().ReadFrame(pixels, width, height));
  }
  // x from the left, y from the bottom, as the screen counts.
  Rgb At(int x, int y) const {
    const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static void ExpectNear(Rgb got, Rgb want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }

  static constexpr int kWidth = 90, kHeight = 160;
  engine::App app;
  engine::UiFrame ui;
  std::unique_ptr<engine::Window> window;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace render_test
