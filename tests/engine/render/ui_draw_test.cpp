#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/glyph_atlas.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/ui_icons.h"
#include "engine/scene/game_object.h"
#include "tests/engine/render/render_fixture.h"

namespace {
using engine::Color;
using engine::Scene;
using engine::UiQuad;
using engine::UiShape;
using engine::Vec2;
using render_test::Rgb;

UiQuad Quad(Vec2 min, Vec2 max, Color c, UiShape shape) {
  UiQuad q;
  q.corners[0] = min;
  q.corners[1] = {max.x, min.y};
  q.corners[2] = max;
  q.corners[3] = {min.x, max.y};
  q.size = max - min;
  q.color = c;
  q.shape = shape;
  return q;
}

// White text set left in an upright box.
engine::UiText WhiteLabel(const char* s, float pixels, Vec2 min, Vec2 size) {
  engine::UiText text;
  text.text = s;
  text.corners[0] = min;
  text.corners[1] = min + Vec2(size.x, 0);
  text.corners[2] = min + size;
  text.corners[3] = min + Vec2(0, size.y);
  text.size = size;
  text.pixelSize = pixels;
  text.color = {1, 1, 1, 1};
  text.align = engine::TextAlign::Left;
  return text;
}

class UiDrawTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    app.LoadScene([&](Scene& s) {
      s.CreateObject("Main Camera")->AddComponent<engine::Camera>()->clearColor = {0, 0, 0, 1};
    });
  }
  int Bright(Vec2 min, Vec2 max) const {
    int n = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
      for (int x = int(min.x); x < int(max.x); ++x) {
        const Rgb p = At(x, y);
        n += (p.r + p.g + p.b) > 300;
      }
    return n;
  }
};

TEST_F(UiDrawTest, ShapesFillWhatTheyShouldInDrawingOrder) {
  ui.list.Add(Quad({0, 0}, {90, 80}, {0, 0, 1, 1}, UiShape::Rect));
  ui.list.Add(Quad({10, 10}, {50, 50}, {1, 0, 0, 1}, UiShape::Circle));
  UiQuad ring = Quad({50, 90}, {90, 130}, {1, 1, 1, 1}, UiShape::Ring);
  ring.thickness = 4;
  ui.list.Add(ring);
  UiQuad rounded = Quad({0, 130}, {40, 160}, {0, 1, 0, 1}, UiShape::RoundedRect);
  rounded.cornerRadius = 10;
  ui.list.Add(rounded);
  Frame();
  ExpectNear(At(30, 30), {255, 0, 0}, 1, "circle centre over the rect");
  ExpectNear(At(11, 11), {0, 0, 255}, 1, "outside the circle, inside its quad");
  ExpectNear(At(70, 110), {0, 0, 0}, 1, "inside the ring");
  ExpectNear(At(70, 128), {255, 255, 255}, 1, "on the ring");
  ExpectNear(At(20, 145), {0, 255, 0}, 1, "rounded rect middle");
  ExpectNear(At(0, 159), {0, 0, 0}, 1, "rounded corner cut");
}

TEST_F(UiDrawTest, TextAndIconsDrawInsideTheirBoxesOnly) {
  engine::UiText text;
  text.text = "88";
  text.corners[0] = {0, 100};
  text.corners[1] = {90, 100};
  text.corners[2] = {90, 150};
  text.corners[3] = {0, 150};
  text.size = {90, 50};
  text.pixelSize = 40;
  text.color = {1, 1, 1, 1};
  ui.list.Add(text);
  UiQuad icon = Quad({20, 10}, {70, 60}, {1, 1, 1, 1}, UiShape::Icon);
  icon.iconId = uint16_t(engine::UiIcon::Play);
  ui.list.Add(icon);
  Frame();
  EXPECT_GT(Bright({0, 100}, {90, 150}), 100) << "the digits are drawn";
  EXPECT_EQ(Bright({0, 60}, {90, 100}), 0) << "nothing between the label and the icon";
  ExpectNear(At(45, 35), {255, 255, 255}, 2, "the play triangle's middle");
  ExpectNear(At(21, 58), {0, 0, 0}, 2, "the icon square's corner stays clear");
}

TEST_F(UiDrawTest, ARegisteredIconDrawsLikeABuiltInOne) {
  // A disc in the left half of its square only.
  const engine::UiIcon half = engine::RegisterIcon("left disc", [](float x, float y) {
    return std::sqrt((x + 0.5f) * (x + 0.5f) + y * y) - 0.4f;
  });
  EXPECT_GE(int(half), int(engine::UiIcon::Count));
  UiQuad icon = Quad({0, 0}, {80, 80}, {1, 1, 1, 1}, UiShape::Icon);
  icon.iconId = uint16_t(half);
  ui.list.Add(icon);
  Frame();
  ExpectNear(At(20, 40), {255, 255, 255}, 2, "the disc");
  ExpectNear(At(60, 40), {0, 0, 0}, 2, "the right half stays clear");
}

// Icons and glyphs go into the atlas when first asked for, frames after the first included; what
// is already there must draw the same after each addition.
TEST_F(UiDrawTest, IconsAndGlyphsFirstAskedOnLaterFramesDrawRightAndKeepEarlierOnes) {
  auto addLabel = [&](const char* s, float pixels, Vec2 min) {
    engine::UiText text;
    text.text = s;
    text.corners[0] = min;
    text.corners[1] = min + Vec2(90, 0);
    text.corners[2] = min + Vec2(90, 40);
    text.corners[3] = min + Vec2(0, 40);
    text.size = {90, 40};
    text.pixelSize = pixels;
    text.color = {1, 1, 1, 1};
    ui.list.Add(text);
  };
  auto addIcon = [&](engine::UiIcon id, Vec2 min) {
    UiQuad icon = Quad(min, min + Vec2(40, 40), {1, 1, 1, 1}, UiShape::Icon);
    icon.iconId = uint16_t(id);
    ui.list.Add(icon);
  };
  // What stays on screen in every frame: a label and the play icon in the lower half.
  auto addKept = [&] {
    addLabel("Il1", 21, {0, 0});
    addIcon(engine::UiIcon::Play, {0, 40});
  };
  addKept();
  Frame();
  const std::vector<uint8_t> first = pixels;
  EXPECT_GT(Bright({0, 0}, {90, 40}), 20) << "the label is drawn";

  struct Added {
    const char* what;
    engine::UiIcon icon;
    const char* label;  // odd widths and new sizes: rows of one byte that are not 4-aligned
    float pixels;
  };
  const Added cases[] = {
      {"a new icon", engine::UiIcon::Heart, nullptr, 0},
      {"new glyphs of a new size", engine::UiIcon::Count, "Wy7", 33},
      {"both", engine::UiIcon::Check, "jk!", 17},
  };
  for (const Added& c : cases) {
    SCOPED_TRACE(c.what);
    ui.list.Clear();
    addKept();
    if (c.icon != engine::UiIcon::Count) addIcon(c.icon, {45, 110});
    if (c.label) addLabel(c.label, c.pixels, {0, 120});
    Frame();
    if (c.icon != engine::UiIcon::Count) {
      EXPECT_GT(Bright({45, 110}, {85, 150}), 100) << "the icon asked for first now is drawn";
    }
    if (c.label) {
      EXPECT_GT(Bright({0, 120}, {45, 160}), 10) << "the new label is drawn";
    }
    int changed = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 90; ++x) {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
        changed +=
            pixels[i] != first[i] || pixels[i + 1] != first[i + 1] || pixels[i + 2] != first[i + 2];
      }
    EXPECT_EQ(changed, 0) << "what was drawn before is unchanged";
  }
}

TEST_F(UiDrawTest, TexturesAreNamedByIdAndShownTheRightWayUp) {
  // Two rows: red on top, green below.
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  auto tex = std::make_shared<engine::Texture>(2, 2, rgba, false);
  UiQuad q = Quad({0, 0}, {90, 160}, {1, 1, 1, 1}, UiShape::Texture);
  q.texture = tex->Id();
  ui.list.Add(q);
  UiQuad gone = q;
  gone.texture = 999999;  // an unknown texture draws nothing rather than garbage
  ui.list.Add(gone);
  Frame();
  ExpectNear(At(45, 150), {255, 0, 0}, 1, "top row");
  ExpectNear(At(45, 10), {0, 255, 0}, 1, "bottom row");
}

// A smooth texture drawn far smaller than it is samples its made mip levels: one-pixel stripes of
// red and blue blend to purple. A chain that stopped short of 1 × 1 would leave the texture
// incomplete, and it would sample black.
TEST_F(UiDrawTest, SmoothTexturesShownSmallBlendTheirMipLevels) {
  const int w = 64, h = 16;
  std::vector<uint8_t> rgba(size_t(w * h * 4));
  for (int i = 0; i < w * h; ++i) {
    const bool red = (i % w) % 2 == 0;
    rgba[size_t(i) * 4 + 0] = red ? 255 : 0;
    rgba[size_t(i) * 4 + 2] = red ? 0 : 255;
    rgba[size_t(i) * 4 + 3] = 255;
  }
  auto tex = std::make_shared<engine::Texture>(w, h, rgba, true);
  UiQuad q = Quad({10, 10}, {18, 12}, {1, 1, 1, 1}, UiShape::Texture);
  q.texture = tex->Id();
  ui.list.Add(q);
  Frame();
  ExpectNear(At(14, 11), {128, 0, 128}, 12, "the stripes' average");
}

TEST_F(UiDrawTest, LayerViewsDrawTheirLayerInScreenPixelsAndTheMainCameraSkipsIt) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
  m->SetColor("_Color", {1, 1, 0});
  app.LoadScene([&](Scene& s) {
    auto* cam = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->clearColor = {0, 0, 0, 1};
    cam->cullingMask = ~(1u << 5);
    auto* ball = s.CreateObject("chooser ball");
    ball->SetLayer(5);
    ball->GetTransform().SetLocalPosition({45, 40, 0});
    ball->GetTransform().SetLocalScale({30, 30, 30});
    ball->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), m);
  });
  Frame();
  ExpectNear(At(45, 40), {0, 0, 0}, 1, "not in the 3D scene");
  ui.list.Add(Quad({0, 0}, {90, 160}, {0.2f, 0.2f, 0.2f, 1}, UiShape::Rect));
  ui.list.Add(engine::UiLayerView{5, {0, 0}, {90, 50}});
  Frame();
  ExpectNear(At(45, 40), {255, 255, 0}, 1, "the ball over the panel");
  ExpectNear(At(45, 52), {51, 51, 51}, 1, "clipped to the view's rectangle");
}

// Every size of a font shares one open font set to the size in use, as an animated label changes
// size frame after frame: each size is laid out (glyph boxes, kerning, line spacing) as it is by an
// atlas that has seen no other, in whatever order the sizes come and when they come back, and its
// glyphs are drawn at their own size after another size was laid out.
TEST_F(UiDrawTest, SizesOfOneFontTakenInTurnAreEachLaidOutAsAlone) {
  auto place = [](engine::GlyphAtlas& atlas, float pixels, bool display) {
    engine::UiText text;
    text.text = "AVAWaTo\nYo 47";
    text.size = {900, 300};
    text.pixelSize = pixels;
    text.display = display;
    std::vector<engine::GlyphAtlas::PlacedGlyph> glyphs;
    atlas.Layout(text, glyphs);
    return glyphs;
  };
  auto boxesOf = [](const std::vector<engine::GlyphAtlas::PlacedGlyph>& glyphs) {
    std::vector<float> boxes;
    for (const auto& g : glyphs) boxes.insert(boxes.end(), {g.min.x, g.min.y, g.max.x, g.max.y});
    return boxes;
  };
  auto layout = [&](engine::GlyphAtlas& atlas, float pixels, bool display) {
    return boxesOf(place(atlas, pixels, display));
  };
  const float sizes[] = {17, 40, 41, 96, 23};
  engine::GlyphAtlas shared;
  for (int round = 0; round < 2; ++round)
    for (bool display : {false, true})
      for (float pixels : sizes) {
        SCOPED_TRACE(testing::Message()
                     << pixels << " px, display " << display << ", round " << round);
        engine::GlyphAtlas alone;
        const std::vector<float> want = layout(alone, pixels, display);
        ASSERT_FALSE(want.empty());
        std::vector<engine::GlyphAtlas::PlacedGlyph> placed = place(shared, pixels, display);
        EXPECT_EQ(boxesOf(placed), want);
        place(shared, pixels + 31, display);  // the font moves to another size before drawing
        int undrawn = 0;
        for (auto& g : placed) undrawn += !shared.Draw(g);
        EXPECT_EQ(undrawn, 0) << "glyphs whose picture did not come out at their size";
      }
}

// A label that grows or shrinks (a pop, a title scaling in) asks for a new size each frame. Large
// text is drawn from a few rungs of sizes, its quads scaled to the size asked for: laid out at
// 101 px from the 100 px rung, with its box, it is the 100 px layout scaled by 1.01. Small text
// keeps its own size.
TEST_F(UiDrawTest, LargeTextIsDrawnFromAFewSizesScaledToTheOneAskedFor) {
  using engine::GlyphAtlas;
  struct Case {
    float asked;
    int drawn;
  };
  for (const Case& c : {Case{12.4f, 12}, Case{48.4f, 48}, Case{0.2f, 1},
                        Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{1e9f, 512}})
    EXPECT_EQ(GlyphAtlas::DrawnPixels(c.asked), c.drawn) << c.asked;
  std::set<int> popSizes;
  for (float p = 49; p < 900; p += 0.37f) {
    const float wanted = std::min(p, 512.0f);
    EXPECT_NEAR(float(GlyphAtlas::DrawnPixels(p)) / wanted, 1, 0.034f) << p;
    if (p >= 100 && p <= 130) popSizes.insert(GlyphAtlas::DrawnPixels(p));
  }
  EXPECT_LE(popSizes.size(), 7u) << "sizes drawn for a label growing by 30 %";

  auto boxes = [](float pixels, float boxScale) {
    engine::UiText text;
    text.text = "Best 47\nAV";
    text.size = Vec2(900, 300) * boxScale;
    text.pixelSize = pixels;
    text.display = true;
    GlyphAtlas atlas;
    std::vector<GlyphAtlas::PlacedGlyph> glyphs;
    atlas.Layout(text, glyphs);
    return glyphs;
  };
  ASSERT_EQ(GlyphAtlas::DrawnPixels(101), GlyphAtlas::DrawnPixels(100));
  const auto rung = boxes(100, 1), scaled = boxes(101, 1.01f);
  ASSERT_EQ(scaled.size(), rung.size());
  ASSERT_FALSE(rung.empty());
  for (size_t i = 0; i < rung.size(); ++i) {
    EXPECT_NEAR(scaled[i].min.x, rung[i].min.x * 1.01f, 0.01f) << i;
    EXPECT_NEAR(scaled[i].max.y, rung[i].max.y * 1.01f, 0.01f) << i;
    EXPECT_FLOAT_EQ(scaled[i].scale, 1.01f);
    EXPECT_EQ(scaled[i].faceKey, rung[i].faceKey) << "the same pictures";
  }
}

// What cannot show is skipped: a label or icon wholly off one side of the frame, or wholly clear.
// Its glyphs and icon are then drawn into the atlas the first frame they do show, with their edge;
// and a quad reaching into the frame from outside is drawn where it shows.
TEST_F(UiDrawTest, WhatCannotShowIsSkippedAndDrawsOnceItShows) {
  auto label = [](Vec2 min, Color color, Color outline) {
    engine::UiText text;
    text.text = "Hq";
    text.corners[0] = min;
    text.corners[1] = min + Vec2(60, 0);
    text.corners[2] = min + Vec2(60, 50);
    text.corners[3] = min + Vec2(0, 50);
    text.size = {60, 50};
    text.pixelSize = 36;
    text.color = color;
    text.outline = outline;
    return text;
  };
  const Color white{1, 1, 1, 1}, clear{1, 1, 1, 0}, red{1, 0, 0, 1};
  struct Hidden {
    const char* what;
    Vec2 at;  // where the label and, above it, the icon are first put
    Color color;
  };
  const Hidden cases[] = {
      {"beyond the left side", {-200, 40}, white},
      {"beyond the right side", {95, 40}, white},
      {"below the frame", {10, -130}, white},
      {"above the frame", {10, 165}, white},
      {"clear", {10, 40}, clear},
  };
  uint16_t iconId = uint16_t(engine::UiIcon::SoundOn);
  for (const Hidden& c : cases) {
    SCOPED_TRACE(c.what);
    ++iconId;  // an icon not drawn into the atlas yet
    auto put = [&](Vec2 at, Color color) {
      ui.list.Clear();
      ui.list.Add(label(at, color, {1, 0, 0, color.a}));
      UiQuad icon = Quad(at + Vec2(10, 60), at + Vec2(50, 100), color, UiShape::Icon);
      icon.iconId = iconId;
      ui.list.Add(icon);
    };
    put(c.at, c.color);
    Frame();
    EXPECT_EQ(Bright({0, 0}, {90, 160}), 0) << "nothing shows";
    put({10, 40}, white);
    Frame();
    EXPECT_GT(Bright({10, 40}, {70, 90}), 60) << "the label shows";
    EXPECT_GT(Bright({20, 100}, {60, 140}), 200) << "the icon shows";
    int edge = 0;
    for (int y = 40; y < 90; ++y)
      for (int x = 10; x < 70; ++x) {
        const Rgb p = At(x, y);
        edge += p.r > 200 && p.g < 60 && p.b < 60;
      }
    EXPECT_GT(edge, 30) << "the label's red edge shows";
  }
  ui.list.Clear();
  ui.list.Add(Quad({-40, -40}, {20, 20}, red, UiShape::Rect));
  ui.list.Add(Quad({70, 140}, {130, 200}, red, UiShape::Rect));
  Frame();
  ExpectNear(At(5, 5), {255, 0, 0}, 1, "a quad from below and left of the frame");
  ExpectNear(At(85, 155), {255, 0, 0}, 1, "a quad from above and right of the frame");
}

// The shadow under outlined text is looked up above and left of each glyph, beyond its own
// rectangle in the atlas: what lies there must read as empty, even when the shelf above holds
// small glyphs whose edges reach close to their borders. A full shelf of descenders first, then a
// big glyph below it: the rows over the big glyph's letter stay clear of the outline colour.
TEST_F(UiDrawTest, TheShadowOfABigGlyphFindsNothingOfTheGlyphsAboveItInTheAtlas) {
  auto label = [](const char* s, float pixels, Vec2 min, Vec2 size) {
    engine::UiText text = WhiteLabel(s, pixels, min, size);
    text.outline = {1, 0, 0, 1};
    return text;
  };
  // Wider than the atlas: distinct small glyphs, each on the screen so that it is drawn; the
  // tallest first, at the shelf's left end, where the big glyph goes on the shelf below.
  for (int pixels = 40; pixels >= 10; --pixels)
    ui.list.Add(label("gjpqy", float(pixels), {0, 0}, {90, 160}));
  Frame();
  ui.list.Clear();
  const engine::UiText big = label("T", 200, {0, -160}, {90, 160});
  engine::GlyphAtlas measure;
  std::vector<engine::GlyphAtlas::PlacedGlyph> placed;
  measure.Layout(big, placed);
  ASSERT_EQ(placed.size(), 1u);
  const float top = big.corners[0].y + placed[0].max.y;  // the top of the glyph's quad
  ASSERT_GT(top, 10);
  ASSERT_LT(top, 160);
  ui.list.Add(big);
  Frame();
  int red = 0;
  for (int y = int(top) - 8; y < int(top); ++y)
    for (int x = 0; x < 90; ++x) {
      const Rgb p = At(x, y);
      red += p.r > 40 && p.g < 20 && p.b < 20;
    }
  EXPECT_EQ(red, 0) << "the shadow shows pieces of the glyphs above it in the atlas";
}

// A full atlas starts again over the old glyphs' and icons' places. Text and icons queued earlier
// in that frame are drawn before it does; an icon drawn after it is drawn again, in a place of its
// own; and a glyph drawn after it samples nothing the old glyphs left beside it.
TEST_F(UiDrawTest, AnAtlasThatStartsAgainMidFrameKeepsTheFrameAndLeavesNothingBeside) {
  const auto label = WhiteLabel;
  const engine::UiText small = label("8g", 30, {0, 0}, {60, 40});
  auto icon = [](Vec2 min) {
    UiQuad q = Quad(min, min + Vec2(40, 40), {1, 1, 1, 1}, UiShape::Icon);
    q.iconId = uint16_t(engine::UiIcon::Play);
    return q;
  };
  auto region = [&](int x0, int y0, int x1, int y1) {
    std::vector<Rgb> out;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) out.push_back(At(x, y));
    return out;
  };
  auto changes = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b, int tolerance) {
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i)
      changed += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) >
                 tolerance;
    return changed;
  };
  ui.list.Add(small);
  ui.list.Add(icon({0, 60}));
  ui.list.Add(icon({0, 110}));
  Frame();
  const std::vector<Rgb> alone = region(0, 0, 60, 40), iconAlone = region(0, 60, 40, 100);
  ASSERT_GT(changes(iconAlone, std::vector<Rgb>(iconAlone.size(), {0, 0, 0}), 100), 100)
      << "the icon shows";

  // The label and an icon first, then big glyphs, each another letter, that fill the atlas well
  // past its end; they reach into the frame only along its right side. Then the icon again.
  ui.list.Clear();
  ui.list.Add(small);
  ui.list.Add(icon({0, 60}));
  const std::string shapes = "MWBQDOGHKXNRUACEFLPSTVYZmwbqdoghkxnrueacfpsty";
  for (char shape : shapes)
    ui.list.Add(label(std::string(1, shape).c_str(), 380, {82, -440}, {600, 600}));
  ui.list.Add(icon({0, 110}));
  Frame();
  EXPECT_EQ(changes(alone, region(0, 0, 60, 40), 6), 0)
      << "the label drawn before the atlas started again shows other pictures";
  EXPECT_EQ(changes(iconAlone, region(0, 60, 40, 100), 6), 0)
      << "the icon drawn before the atlas started again shows other pictures";
  EXPECT_EQ(changes(iconAlone, region(0, 110, 40, 150), 6), 0)
      << "the icon drawn after the atlas started again shows other pictures";

  // Alone again, now in the atlas that started over: drawn exactly as in a fresh one.
  ui.list.Clear();
  ui.list.Add(small);
  Frame();
  EXPECT_EQ(changes(alone, region(0, 0, 60, 40), 0), 0)
      << "the label samples what old glyphs left beside its own";
}

// Every glyph is measured for layout without its picture, and drawn at the size it was measured:
// were the two to differ, the glyph would be left out.
TEST_F(UiDrawTest, EveryGlyphLaidOutCanBeDrawnInEveryFaceAndSize) {
  engine::GlyphAtlas atlas;
  std::string all;
  for (char c = '!'; c <= '~'; ++c) all += c;
  all += "é€";
  for (const bool display : {false, true})
    for (const bool bold : {false, true})
      for (const float pixels : {9.0f, 17.0f, 40.0f, 73.0f}) {
        engine::UiText text;
        text.text = all;
        text.size = {100000, 1000};
        text.pixelSize = pixels;
        text.bold = bold;
        text.display = display;
        std::vector<engine::GlyphAtlas::PlacedGlyph> glyphs;
        atlas.Layout(text, glyphs);
        EXPECT_EQ(glyphs.size(), all.size() - 3) << pixels;  // "é€" are 5 bytes, 2 glyphs
        for (auto& g : glyphs) {
          ASSERT_TRUE(atlas.Draw(g)) << "U+" << g.codepoint << " at " << pixels;
          const float texel = engine::GlyphAtlas::kSize * g.scale;
          EXPECT_NEAR((g.uv.z - g.uv.x) * texel, g.max.x - g.min.x, 0.005f);
          EXPECT_NEAR((g.uv.w - g.uv.y) * texel, g.max.y - g.min.y, 0.005f);
        }
      }
}

// A painted texture paints when first drawn, once; its pixels are the painter's.
TEST_F(UiDrawTest, APaintedTextureIsPaintedWhenFirstDrawnAndOnlyOnce) {
  int painted = 0;
  auto tex = std::make_shared<engine::Texture>(2, 2, [&] {
    ++painted;
    return std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  });
  EXPECT_EQ(painted, 0);
  EXPECT_FALSE(tex->Painted());
  UiQuad q = Quad({0, 0}, {90, 160}, {1, 1, 1, 1}, UiShape::Texture);
  q.texture = tex->Id();
  ui.list.Add(q);
  Frame();
  Frame();
  EXPECT_EQ(painted, 1);
  ExpectNear(At(45, 80), {0, 0, 255}, 1, "the painted blue");
  EXPECT_EQ(tex->Pixels()[2], 255);
  EXPECT_EQ(painted, 1);
}

// Titles and numbers are drawn in the display face; without its file they are laid out in the
// bold face glyph for glyph, and the log names the missing file and the package that brings it.
TEST_F(UiDrawTest, TheDisplayFaceIsUsedAndAMissingOneFallsBackToBold) {
  auto layout = [](engine::GlyphAtlas& atlas, bool display) {
    engine::UiText text;
    text.text = "Game Over 27";
    text.size = {600, 100};
    text.pixelSize = 40;
    text.bold = !display;
    text.display = display;
    std::vector<engine::GlyphAtlas::PlacedGlyph> glyphs;
    atlas.Layout(text, glyphs);
    std::vector<float> edges;
    for (const auto& g : glyphs) edges.insert(edges.end(), {g.min.x, g.min.y, g.max.x, g.max.y});
    return edges;
  };
  engine::Log::Clear();
  engine::GlyphAtlas installed;
  const std::vector<float> bold = layout(installed, false);
  ASSERT_FALSE(bold.empty());
  EXPECT_NE(layout(installed, true), bold) << "the display face is not the bold one";
  EXPECT_TRUE(engine::Log::Entries().empty()) << engine::Log::Entries().front().text;

  engine::FontFiles fonts;
  fonts.display.path = "/nonexistent/fonts/Display.otf";
  engine::GlyphAtlas fallback(fonts);
  EXPECT_EQ(layout(fallback, true), bold);
  bool said = false;
  for (const engine::LogEntry& e : engine::Log::Entries())
    said = said || (e.level == engine::LogLevel::Warning &&
                    e.text.find(fonts.display.path) != std::string::npos &&
                    e.text.find(fonts.display.package) != std::string::npos);
  EXPECT_TRUE(said) << "no warning names the missing file and its package";
}

}  // namespace
