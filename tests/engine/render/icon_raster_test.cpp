// The atlas's icons: filling blocks far from the edge from one distance gives, byte for byte, the
// pixels asked one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/icon_shapes.h"

namespace {

std::vector<uint8_t> PixelByPixel(engine::UiIcon icon, int size) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4, 255);
  const float unitsPerPixel = 2.0f / float(size);
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const float x = (float(col) + 0.5f) * unitsPerPixel - 1;
      const float y = 1 - (float(row) + 0.5f) * unitsPerPixel;
      const float d = engine::icons::Distance(icon, x, y) / unitsPerPixel;
      rgba[(size_t(row) * size + col) * 4 + 3] =
          uint8_t(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return rgba;
}

TEST(IconRaster, EveryIconMatchesItsPixelByPixelDrawingAtAtlasAndOddSizes) {
  using namespace engine::icons;
  // A registered icon of the pieces, with a cut, as a game makes one.
  const engine::UiIcon ringWithSlot =
      engine::RegisterIcon("test ring with slot", [](float x, float y) {
        const engine::Vec2 p(x, y);
        return Cut(Ring(p, {0.1f, 0}, 0.6f, 0.12f), Box(p, {0.6f, 0}, {0.3f, 0.05f}));
      });
  std::vector<engine::UiIcon> icons;
  for (int id = 1; id < int(engine::UiIcon::Count); ++id) icons.push_back(engine::UiIcon(id));
  icons.push_back(ringWithSlot);
  std::vector<uint8_t> drawn;
  for (const int size : {160, 37}) {
    for (const engine::UiIcon icon : icons) {
      SCOPED_TRACE(testing::Message() << "icon " << int(icon) << " at " << size);
      Rasterise(icon, size, drawn);
      const std::vector<uint8_t> expected = PixelByPixel(icon, size);
      ASSERT_EQ(drawn.size(), expected.size());
      EXPECT_TRUE(drawn == expected);
      EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](uint8_t a) { return a == 0; }));
    }
  }
}

}  // namespace
