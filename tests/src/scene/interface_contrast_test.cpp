// The interface over the lightest backdrop there is: a white sky with a white cloud right behind
// the play button. Light text and icons carry their own dark edge, so every one of them still
// reads against what is drawn just around it; and clouds, which drift in the sky, are never drawn
// over a control. (bench/contrast measures the same over every screen, sky and profile.)

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_frame.h"
#include "src/automation/buttons.h"
#include "src/scenery/clouds.h"
#include "src/scenery/my_color_shifter.h"
#include "tests/support/contrast.h"
#include "tests/support/game_harness.h"

// The leak check's scan at exit trips over the GL driver's thread-local blocks in this binary
// (its tracer faults reading them, depending on the process's layout): it is told not to track
// them. Leaks are still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif

namespace {

TEST(InterfaceContrastTest, IntroLabelsAndIconsReadOverAWhiteCloud) {
  test_support::GameHarness game({.draw = true, .device = "iphone-se"});
  ASSERT_NE(game.window(), nullptr);
  game.Step(40);  // the intro has slid in
  const game_scene::GameScene& g = game.scene;

  // A white sky, and a cloud behind the play button, standing out above it.
  auto* shifter = g.scenery->GetComponent<MyColorShifter>();
  shifter->SetEnabled(false);
  shifter->MySetColor({1, 1, 1, 1}, {1, 1, 1, 1});
  g.cloudManager->MyPause(true);
  const automation::ButtonLookup play =
      automation::FindPressableButton(game.app().GetScene(), "PlayButton");
  ASSERT_TRUE(play.error.empty()) << play.error;
  engine::GameObject* cloud = g.clouds[0];
  const float depth = cloud->GetTransform().Position().z - g.camera->GetTransform().Position().z;
  const engine::Vec3 behind =
      g.mainCamera->ScreenToWorldPoint({play.found.centre.x, play.found.centre.y + 60, depth});
  cloud->GetTransform().SetPosition({behind.x, behind.y, cloud->GetTransform().Position().z});

  engine::Renderer& renderer = game.window()->GetRenderer();
  auto frame = [&] {
    game.Step(1, 0);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.ReadFrame(rgb, w, h));
    return rgb;
  };
  const std::vector<uint8_t> shown = frame();
  const engine::UiDrawList app = contrast::AppItems(engine::UiFrame::Current().list);
  const int w = renderer.FrameWidth(), h = renderer.FrameHeight();
  int measured = 0;
  for (size_t i = 0; i < app.items.size(); ++i) {
    std::string name;
    float size = 0;
    contrast::Rows rows;
    if (!contrast::Describe(app, i, h, name, size, rows)) continue;
    contrast::Footprint f;
    if (!contrast::Measure(renderer, game.app().GetScene(), app, i, w, h, rows, size, f)) continue;
    ++measured;
    EXPECT_GE(contrast::RatioIn(shown, f), 3.0) << name;
  }
  EXPECT_GE(measured, 10) << "the intro's labels and icons were not found";

  // The cloud lies behind the button's opaque face: with the cloud gone the sky around changes,
  // the face and its label not a bit.
  cloud->GetTransform().SetPosition({0, 1000, cloud->GetTransform().Position().z});
  const std::vector<uint8_t> cloudless = frame();
  int changed = 0, changedOnFace = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t p = (size_t(y) * size_t(w) + size_t(x)) * 3;
      if (shown[p] == cloudless[p] && shown[p + 1] == cloudless[p + 1] &&
          shown[p + 2] == cloudless[p + 2])
        continue;
      ++changed;
      const float fromBottom = float(h - 1 - y);
      changedOnFace += std::abs(float(x) - play.found.centre.x) < 120 &&
                       std::abs(fromBottom - play.found.centre.y) < 40;
    }
  EXPECT_GT(changed, 2000) << "the cloud was not behind the button";
  EXPECT_EQ(changedOnFace, 0);
}

}  // namespace
