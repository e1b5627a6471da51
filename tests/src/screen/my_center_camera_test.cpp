/*
 * Checks how a camera is placed so that a playfield fills the screen between a top band and a
 * bottom band that also holds the advert banner. Framing builds the scene, the tests then change
 * the screen or the framer's fields, and one Step lays everything out anew. Results are read back
 * mostly in pixels, through Edges and the interface rectangle's corners. The main test works out
 * the expected layout by its own formulas; the others cover larger bands, unknown density, absent
 * objects and a screen with no room left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/screen/my_center_camera.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

// The height is 50 pixels for each whole multiple of 160 dpi, with halves rounded to the even
// number: 240 dpi is 1.5, so 2 and 100 pixels, while 560 dpi is 3.5, so 4 and 200 pixels.
TEST(MyCenterCamera, BannerHeightByDensity) {
  struct Case {
    float dpi;
    int height;
  } cases[] = {{0, 0},    {79, 0},    {80, 0} /* 0.5 rounds to even */, {81, 50},
               {160, 50}, {240, 100}, {400, 100} /* 2.5 → 2 */,         {480, 150},
               {560, 200}};
  for (const Case& c : cases)
    EXPECT_EQ(MyCenterCamera::MyBannerHeightForDpi(c.dpi), c.height) << c.dpi;
}

// A playfield sx × sy world units centred at (0, 1, 0), a perspective camera (60°), a background
// quad and a stretched interface rectangle, framed on a given screen.
struct Framing {
  UiHarness h;
  MyCenterCamera* framer = nullptr;
  Camera* camera = nullptr;
  GameObject* playfield = nullptr;
  GameObject* background = nullptr;
  RectTransform* rect = nullptr;

  Framing(float sx, float sy, bool orthographic = false, float match = 0) {
    // Comes before the load, since many framers are built one after another in the same process.
    MyCenterCamera::ResetForTesting();
    h.Load(
        [&](Scene& s) {
          camera = s.CreateObject("Camera")->AddComponent<Camera>();
          camera->fieldOfView = 60;
          camera->orthographic = orthographic;
          playfield = s.CreateObject("Playfield");
          playfield->GetTransform().SetLocalScale({sx, sy, 1});
          playfield->GetTransform().SetLocalPosition({0, 1, 0});
          background = s.CreateObject("Background");
          rect = h.Element("Safe", nullptr, {0, 0}, {0, 0});
          // Anchored to all four screen edges, the rectangle has offsets that are plain margins,
          // so OffsetMin().y is the room kept at the bottom.
          rect->SetAnchors({0, 0}, {1, 1});
          framer = s.CreateObject("MyCenterCamera")->AddComponent<MyCenterCamera>();
          framer->myCamera = camera;
          framer->myObjectToCenter = playfield;
          framer->myBackground = background;
          framer->myCanvas = h.canvas;
          framer->myRectToResize = rect;
          // Both edges are in canvas units and reach the screen multiplied by the canvas scale; on
          // a 1080 × 1920 screen one unit is one pixel.
          framer->myCanvasEdge_Top = 100;
          framer->myCanvasEdge_Bottom = 150;
        },
        match);
  }
  // The playfield's edges on screen, pixels: left, right, bottom, top.
  Vec4 Edges() const {
    const Vec3 c = playfield->GetTransform().Position();
    const Vec3 s = playfield->GetTransform().LocalScale() * Vec3(1, 1, 0);  // edges at its depth
    const Vec3 bl = camera->WorldToScreenPoint(c - s * 0.5f);
    const Vec3 tr = camera->WorldToScreenPoint(c + s * 0.5f);
    return {bl.x, tr.x, bl.y, tr.y};
  }
};

TEST(MyCenterCamera, FitsThePlayfieldBetweenTheBandsOnEveryScreen) {
  struct Case {
    const char* what;
    int w, h;
    float dpi;
    float insetTop, insetBottom;  // unsafe pixels
    float sx, match;
    bool orthographic;
  } cases[] = {
      {"reference phone, height decides", 1080, 1920, 160, 0, 0, 9, 0, false},
      {"reference phone, width decides", 1080, 1920, 160, 0, 0, 14, 0, false},
      {"notched phone", 1170, 2532, 460, 141, 102, 9, 0, false},
      {"tablet, blended scale", 1536, 2048, 264, 0, 40, 9, 0.5f, false},
      {"narrow phone, width decides", 720, 1600, 320, 80, 0, 9, 0, false},
      {"orthographic, width decides", 1080, 1920, 160, 0, 0, 14, 0, true},
  };
  const float sy = 16;
  for (const Case& c : cases) {
    Framing f(c.sx, sy, c.orthographic, c.match);
    f.h.Step();
    // The screen changes under a running game: the next frame frames it anew.
    f.h.app.GetScreen().Set(c.w, c.h, c.dpi,
                            {0, c.insetBottom, float(c.w), c.h - c.insetBottom - c.insetTop});
    f.h.Step();

    const float W = float(c.w), H = float(c.h);
    // The canvas scale is a geometric blend of the width and height ratios: match 0 takes the
    // width alone, 1 the height alone. For the tablet, 1.422 and 1.067 at 0.5 give about 1.232.
    const float cs = std::exp(std::log(W / 1080) * (1 - c.match) + std::log(H / 1920) * c.match);
    const float banner = float(MyCenterCamera::MyBannerHeightForDpi(c.dpi));
    const float topBand = cs * (c.insetTop + 100);
    const float bottomBand = cs * (c.insetBottom + 150 + banner);
    const float a = W / H;
    // The playfield must fill the share of the height that the bands leave. In the first case the
    // bands take 100 + 200 of 1920 pixels, so the view is 16 / 0.84375 ≈ 18.96 units high.
    const float h = sy / (1 - topBand / H - bottomBand / H);
    // The view must also be at least sx wide, which takes a height of sx / a; the larger height
    // wins. At a = 0.5625 a width of 9 needs 16, so the 18.96 above decides, while 14 needs 24.89
    // and the width decides.
    const bool widthDecides = c.sx / a > h;
    const float t = widthDecides ? c.sx / a : h;

    const Vec4 e = f.Edges();
    EXPECT_NEAR(e.w, H - topBand, 0.05f) << c.what << ": top edge under the top band";
    if (widthDecides) {
      EXPECT_NEAR(e.x, 0, 0.05f) << c.what << ": spans the width";
      EXPECT_NEAR(e.y, W, 0.05f) << c.what;
      // The top edge stays fixed under its band, so all the spare height gathers below the
      // playfield.
      EXPECT_NEAR(e.z, H - topBand - sy / t * H, 0.05f) << c.what << ": surplus height below";
      EXPECT_GT(e.z, bottomBand) << c.what;
    } else {
      EXPECT_NEAR(e.z, bottomBand, 0.05f) << c.what << ": bottom edge on the bottom band";
      EXPECT_GT(e.x, 0) << c.what << ": room at the sides";
      EXPECT_NEAR(e.x + e.y, W, 0.05f) << c.what << ": centred";
      EXPECT_NEAR(f.framer->myTop + sy + f.framer->myBottom, t, 1e-3f) << c.what << ": bands fill";
    }
    // myTop is the top band in world units at the playfield's depth: 18.96 × 100 / 1920 ≈ 0.99 in
    // the first case.
    EXPECT_NEAR(f.framer->myTop, t * topBand / H, 1e-3f) << c.what;

    // The playfield lies at z = 0, so its depth from the camera is minus the camera's z.
    const Vec2 view = f.camera->HalfExtentsAtDepth(-f.camera->GetTransform().Position().z) * 2.0f;
    EXPECT_NEAR(view.y, t, 1e-3f) << c.what << ": the view is t high at the playfield";
    EXPECT_NEAR(view.x, t * a, 1e-3f) << c.what;
    const Vec3 bg = f.background->GetTransform().LocalScale();
    EXPECT_NEAR(bg.x, std::max(t, t * a), 1e-3f) << c.what << ": the square background covers it";
    // Only x and y are compared, because the background keeps its own depth.
    EXPECT_EQ(Vec2(f.background->GetTransform().Position()),
              Vec2(f.camera->GetTransform().Position()));
    EXPECT_FLOAT_EQ(f.framer->myCanvasScale, f.h.canvas->ScaleFactor());
    EXPECT_EQ(f.framer->myAdHeight, banner);

    // The interface rectangle keeps clear of the unsafe edges and the banner.
    const auto r = f.rect->ScreenCorners();
    EXPECT_NEAR(r[0].y, cs * c.insetBottom + banner, 0.05f) << c.what;
    EXPECT_NEAR(r[2].y, H - cs * c.insetTop, 0.05f) << c.what;
  }
}

TEST(MyCenterCamera, LargerBandsMoveThePlayfieldOnlyWhileTheyDecide) {
  // Each call frames a fresh scene on a screen where the canvas scale is 1, so 200 more canvas
  // units must move an edge by exactly 200 pixels.
  auto edges = [](float sx, float edgeTop, float edgeBottom) {
    Framing f(sx, 16);
    f.framer->myCanvasEdge_Top = edgeTop;
    f.framer->myCanvasEdge_Bottom = edgeBottom;
    f.h.app.GetScreen().Set(1080, 1920, 160);
    f.h.Step();
    return f.Edges();
  };
  const Vec4 base = edges(9, 100, 150);
  EXPECT_NEAR(edges(9, 300, 150).w, base.w - 200, 0.05f) << "the top edge drops by the band";
  EXPECT_NEAR(edges(9, 100, 350).z, base.z + 200, 0.05f) << "the bottom edge rises by the band";
  const Vec4 narrow = edges(14, 100, 150);
  // The bands now take 100 + 350 + 50 pixels, which asks for a view of about 21.6 units; the width
  // still asks for 24.89 and goes on deciding.
  const Vec4 narrowBigBottom = edges(14, 100, 350);
  EXPECT_NEAR(narrowBigBottom.z, narrow.z, 0.05f) << "while the width decides, the bottom band "
                                                     "changes nothing";
  EXPECT_NEAR(narrowBigBottom.w, narrow.w, 0.05f);
}

TEST(MyCenterCamera, AScreenOfUnknownDensityReservesNoBanner) {
  Framing f(9, 16);
  f.h.app.GetScreen().Set(1080, 1920, 0);
  f.h.Step();
  EXPECT_EQ(f.framer->myAdHeight, 0);
  EXPECT_EQ(f.rect->OffsetMin().y, 0) << "the interface keeps no room for a banner either";
}

TEST(MyCenterCamera, MissingObjectsStopTheLayoutEarly) {
  {
    Framing f(9, 16);
    f.framer->myBackground = nullptr;
    // A position the layout would not choose, so any move of the camera shows.
    f.camera->GetTransform().SetPosition({1, 2, 3});
    f.h.Step();
    EXPECT_EQ(f.camera->GetTransform().Position(), Vec3(1, 2, 3)) << "no background: camera stays";
    // The banner height is worked out even when the layout stops for lack of a background: 420 /
    // 160 = 2.625 rounds to 3, so 150.
    EXPECT_EQ(f.framer->myAdHeight, float(MyCenterCamera::MyBannerHeightForDpi(420)));
  }
  {
    Framing f(9, 16);
    f.framer->myObjectToCenter = nullptr;
    f.framer->myRectToResize = nullptr;
    f.camera->GetTransform().SetPosition({1, 2, 3});
    f.h.Step();
    EXPECT_EQ(f.camera->GetTransform().Position(), Vec3(1, 2, 3));
    // Without a playfield the background still moves to the camera's x and y, and keeps its own z
    // of 0.
    EXPECT_EQ(f.background->GetTransform().Position(), Vec3(1, 2, 0)) << "background follows it";
  }
}

TEST(MyCenterCamera, ScreenTooShortForItsBandsStillFramesUpright) {
  Framing f(9, 16);
  f.h.app.GetScreen().Set(1080, 400, 480);  // bands of 100 + 150 + 150 leave nothing
  f.h.Step();
  // Dividing by a share of zero would send the camera infinitely far back. With the tenth that the
  // warning names, the view is 16 / 0.1 = 160 units high and the camera stands about 139 units
  // away.
  EXPECT_GT(f.camera->GetTransform().Position().z, -1e6f);
  EXPECT_LT(f.camera->GetTransform().Position().z, 0) << "still in front of the playfield";
  const Vec4 e = f.Edges();
  EXPECT_LT(e.z, e.w) << "not upside down";
  EXPECT_EQ(Log::Count(LogLevel::Warning,
                       "SCREEN TOO SHORT FOR THE RESERVED BANDS: THE PLAYFIELD KEEPS A TENTH"),
            1);
}

}  // namespace
