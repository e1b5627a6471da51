/*
 * Draws small scenes through the real renderer and checks the pixels that come back. A test builds
 * its scene inside LoadScene, calls Frame to draw and capture it, then samples single pixels with
 * At or walks the whole buffer. Later changes to objects, materials or quality settings show up at
 * the next Frame, so each change is followed by one before anything is read. At counts y from the
 * bottom row, while the captured buffer runs from the top row down.
 */
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen_line.h"
#include "engine/render/shader_library.h"
#include "engine/render/surface_shader.h"
#include "engine/scene/game_object.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Scene;
using engine::ShaderKind;
using engine::Vec3;
using render_test::Rgb;

// Unlit colour reaches the screen unchanged, so tests can compare pixels with exact values such as
// 255, 0, 0.
std::shared_ptr<Material> Flat(Color c) {
  auto m = std::make_shared<Material>(ShaderKind::Unlit);
  m->SetColor("_Color", c);
  return m;
}

// The app, window and captured pixels come from the base fixture; this class adds the helpers that
// fill a scene.
class DrawTest : public render_test::RenderTest {
 protected:
  // Camera at z = -10 looking along +z; the view is 11.547 high at z = 0.
  GameObject* Camera(Scene& s) {
    GameObject* c = s.CreateObject("Main Camera");
    c->GetTransform().SetLocalPosition({0, 0, -10});
    // Written as engine::Camera because inside this class the plain name Camera means the method.
    c->AddComponent<engine::Camera>()->clearColor = {0, 0, 0, 1};
    return c;
  }
  // The built-in meshes reach 0.5 from their centre, so scale is the full size in world units: {3,
  // 3, 1} on a quad at x = -2 spans x from -3.5 to -0.5.
  GameObject* Shape(Scene& s, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vec3 at,
                    Vec3 scale) {
    GameObject* o = s.CreateObject("shape");
    o->GetTransform().SetLocalPosition(at);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
    return o;
  }
};

TEST_F(DrawTest, SkyShowsItsTopColourAtTheTopAndItsBottomColourAtTheBottom) {
  const Color top{0.9f, 0.2f, 0.1f}, bottom{0.1f, 0.3f, 0.8f};
  app.LoadScene([&](Scene& s) {
    Camera(s);
    auto sky = std::make_shared<Material>(ShaderKind::Gradient);
    sky->SetColor("_Top", top);
    sky->SetColor("_Bottom", bottom);
    // Sizes the quad to fill the view exactly: 0.5235988 radians is 30 degrees, half the vertical
    // angle, so at distance 10 the height is 2 * 10 * 0.57735 = 11.547. A larger quad would push
    // the ends of the gradient off screen and the edge rows would miss the two colours.
    const float h = 2 * 10 * std::tan(0.5235988f);
    Shape(s, Mesh::Quad(), sky, {0, 0, 0}, {h * kWidth / kHeight, h, 1});
  });
  Frame();
  // Pixel centres half a pixel in from the edges.
  const float t = 0.5f / float(kHeight);
  // Adding 0.5 before the cut to int rounds to the nearest level; 0.2 gives 51.5, hence 51.
  auto expect = [](Color c) {
    return Rgb{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  };
  // The top row's centre is half a pixel below the edge, so the expected colour is already a
  // fraction t of the way towards the bottom one.
  ExpectNear(At(kWidth / 2, kHeight - 1), expect(Color::Lerp(top, bottom, t)), 3, "top row");
  ExpectNear(At(kWidth / 2, 0), expect(Color::Lerp(bottom, top, t)), 3, "bottom row");
  ExpectNear(At(3, kHeight / 2), expect(Color::Lerp(bottom, top, 0.5f)), 3, "middle");
}

TEST_F(DrawTest, ARegisteredSurfaceDrawsWithItsDefaultsUntilAMaterialSetsThem) {
  const ShaderKind split = engine::RegisterSurfaceShader({
      "left and right",
      R"(
uniform vec4 _Left;
vec4 Surface(vec3 n) { return v_local.x < 0.0 ? _Left : _Color; }
)",
      {{"_Left", {0, 0, 1, 1}}},
  });
  // Registering a known name again returns the first kind, even though the source given here is
  // empty.
  EXPECT_EQ(engine::RegisterSurfaceShader({"left and right", "", {}}), split) << "once per name";
  EXPECT_GE(int(split), engine::kBuiltInShaderKinds);
  std::shared_ptr<Material> set;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    auto plain = std::make_shared<Material>(split);
    // _Left is not set on this material, so its left half must show the blue default given at
    // registration.
    plain->SetColor("_Color", {1, 0, 0});
    Shape(s, Mesh::Quad(), plain, {-2, 0, 0}, {3, 3, 1});
    set = std::make_shared<Material>(split);
    set->SetColor("_Color", {1, 0, 0});
    set->SetColor("_Left", {0, 1, 0});
    Shape(s, Mesh::Quad(), set, {2, 0, 0}, {3, 3, 1});
  });
  Frame();
  // The view is about 6.5 units wide over 90 pixels: x = -2 is at pixel 17, x = 2 at 73.
  ExpectNear(At(10, kHeight / 2), {0, 0, 255}, 2, "left half: the default");
  ExpectNear(At(24, kHeight / 2), {255, 0, 0}, 2, "right half: the material's colour");
  ExpectNear(At(66, kHeight / 2), {0, 255, 0}, 2, "left half: the material's own value");
}

// Kinds past the game's own few still draw: the pass keeps its per-kind state for all of them.
TEST_F(DrawTest, ManyRegisteredSurfacesEachDraw) {
  ShaderKind last = ShaderKind::Unlit;
  // Runs until the kind number reaches 12, not a fixed number of times, because kinds registered
  // by earlier tests in the same process already take up numbers.
  for (int i = 0; int(last) < 12; ++i)
    last = engine::RegisterSurfaceShader(
        {"plain " + std::to_string(i), "vec4 Surface(vec3 n) { return _Color; }\n", {}});
  app.LoadScene([&](Scene& s) {
    Camera(s);
    auto m = std::make_shared<Material>(last);
    m->SetColor("_Color", {0, 1, 0});
    Shape(s, Mesh::Quad(), m, {0, 0, 0}, {3, 3, 1});
  });
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 255, 0}, 2, "the last registered surface");
}

// On the desktop the scene's surfaces share one separately compiled vertex stage; a browser links
// each of them whole. Both must draw the same pixels: every uniform reaching the right stage,
// every value handed from one stage to the next arriving where the other looks for it.
TEST_F(DrawTest, SurfacesOverTheSharedVertexStageDrawAsLinkedProgramsDo) {
  // Without separate stages there would be no second way of drawing to compare with.
  ASSERT_TRUE(engine::ContextCombinesStages()) << "this test needs program pipelines";
  // The stripes depend on uv, local position and world position, and the shading on the normal, so
  // a value that arrives in the wrong place changes the picture.
  const ShaderKind stripes = engine::RegisterSurfaceShader({
      "stripes by position and uv",
      R"(
vec4 Surface(vec3 n) {
  float band = step(0.5, fract(v_uv.x * 4.0 + v_local.y + v_world.z));
  return vec4(Shade(mix(_Color.rgb, vec3(1.0), band), n, 0.5), 1.0);
}
)",
      {},
  });
  // The scene mixes a gradient, a lit, a registered and a transparent unlit surface, so several
  // kinds of program are compared in one frame.
  app.LoadScene([&](Scene& s) {
    Camera(s);
    auto sky = std::make_shared<Material>(ShaderKind::Gradient);
    sky->SetColor("_Top", {0.9f, 0.5f, 0.1f});
    sky->SetColor("_Bottom", {0.1f, 0.2f, 0.7f});
    Shape(s, Mesh::Quad(), sky, {0, 0, 5}, {20, 20, 1});
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    lit->SetColor("_Color", {0.2f, 0.8f, 0.3f});
    lit->SetFloat("_Glossiness", 0.8f);
    GameObject* ball = Shape(s, Mesh::Sphere(), lit, {-1.5f, 2, 0}, {2.5f, 2.5f, 2.5f});
    ball->GetTransform().SetLocalRotation(glm::quat(Vec3(0.4f, 0.9f, 0)));
    auto banded = std::make_shared<Material>(stripes);
    banded->SetColor("_Color", {0.7f, 0.1f, 0.2f});
    Shape(s, Mesh::Box(), banded, {1.5f, -2, 0}, {2.5f, 1.5f, 2});
    auto glass = Flat({1, 1, 1, 0.4f});
    glass->transparent = true;
    Shape(s, Mesh::Quad(), glass, {0, 0, -1}, {2, 8, 1});
  });
  Frame();
  // A copy, because the next Frame replaces the contents of pixels.
  const std::vector<uint8_t> shared = pixels;
  window->GetRenderer().ShareVertexStages(false);
  Frame();
  ASSERT_EQ(pixels.size(), shared.size());
  size_t differing = 0;
  // The bytes are promoted to int before the subtraction, so the difference can be negative and
  // abs is right. A difference of one level is allowed for rounding.
  for (size_t i = 0; i < pixels.size(); ++i) differing += std::abs(pixels[i] - shared[i]) > 1;
  EXPECT_EQ(differing, 0u);
  // And it is the picture: an orange top and a blue foot of sky, the lit ball, the banded box.
  const Rgb top = At(3, kHeight - 2), foot = At(3, 1), ball = At(20, 114);
  EXPECT_GT(top.r, top.b + 100) << "the sky's top";
  EXPECT_GT(foot.b, foot.r + 60) << "the sky's foot";
  EXPECT_GT(ball.g, ball.r + 60) << "the green ball";
  // Counts along a row of 36 pixels across the box instead of testing fixed points, so the result
  // does not hang on where each band falls.
  int white = 0, red = 0;
  for (int x = 50; x < 86; ++x) {
    const Rgb box = At(x, 45);
    white += box.g > 180;
    red += box.r > box.g + 80;
  }
  EXPECT_GT(white, 6) << "the box's light bands";
  EXPECT_GT(red, 6) << "the box's red bands";
}

// The camera looks along +z, so a smaller z is nearer. The box's front is at z = -1 and the ball's
// at z = 1; moved to z = 6, the box's front is at 5, behind the ball.
TEST_F(DrawTest, TheNearerObjectCoversTheFartherOneWhateverTheOrder) {
  GameObject* red = nullptr;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    red = Shape(s, Mesh::Box(), Flat({1, 0, 0}), {0, 0, 0}, {2, 2, 2});
    Shape(s, Mesh::Sphere(), Flat({0, 0, 1}), {0, 0, 3}, {4, 4, 4});
  });
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 0, 0}, 1, "red box in front");
  red->GetTransform().SetLocalPosition({0, 0, 6});
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 0, 255}, 1, "blue ball in front");
  red->SetLayer(3);
  // Clears bit 3 of the mask and leaves the other layers drawn. The box goes back in front of the
  // ball, so blue in the middle can only mean that it was skipped.
  app.GetScene().FindObjectOfType<engine::Camera>()->cullingMask = ~(1u << 3);
  red->GetTransform().SetLocalPosition({0, 0, 0});
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 0, 255}, 1, "a culled layer is not drawn");
}

TEST_F(DrawTest, TransparentSurfacesBlendOverWhatIsBehind) {
  app.LoadScene([&](Scene& s) {
    Camera(s);
    Shape(s, Mesh::Quad(), Flat({0, 0, 1}), {0, 0, 2}, {20, 20, 1});
    // The alpha sets the strength of the blend: 0.5 of red over 0.5 of blue is 127.5 in each
    // channel, which rounds to 128.
    auto glass = Flat({1, 0, 0, 0.5f});
    glass->transparent = true;
    Shape(s, Mesh::Quad(), glass, {0, 0, 0}, {20, 20, 1});
  });
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {128, 0, 128}, 2, "half red over blue");
}

TEST_F(DrawTest, ScreenLinesAreOnePixelWideAndHiddenBehindGeometry) {
  GameObject* cover = nullptr;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    auto* line = s.CreateObject("line")->AddComponent<engine::ScreenLine>();
    // One pixel is about 0.072 units (6.5 over 90), so y = 0.02 lies roughly 0.3 of a pixel above
    // the middle. That keeps the line inside one row; at y = 0 it would sit on the border between
    // two. Its ends lie outside the view.
    line->points = {{-10, 0.02f, 0}, {10, 0.02f, 0}};
    line->color = {0, 255, 0, 255};
    cover = Shape(s, Mesh::Quad(), Flat({1, 1, 1}), {0, 0, -1}, {20, 20, 1});
    cover->SetActive(false);
  });
  Frame();
  int lit = 0;
  // Counts lit pixels down one column, which gives the line's thickness in rows.
  for (int y = 0; y < kHeight; ++y) lit += At(kWidth / 2, y).g > 128 ? 1 : 0;
  EXPECT_EQ(lit, 1) << "one pixel row across the middle";
  auto* thick = app.GetScene().FindObjectOfType<engine::ScreenLine>();
  thick->widthPixels = 3;
  Frame();
  lit = 0;
  for (int y = 0; y < kHeight; ++y) lit += At(kWidth / 2, y).g > 128 ? 1 : 0;
  EXPECT_EQ(lit, 3) << "a wider line covers its width in pixels";
  thick->widthPixels = 1;
  // The cover is at z = -1 and the line at z = 0, so the depth test must hide the line.
  cover->SetActive(true);
  Frame();
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 255, 255}, 1, "line behind the cover");
}

TEST_F(DrawTest, CapturedPngDecodesToTheDrawnFrame) {
  app.LoadScene([&](Scene& s) {
    Camera(s);
    Shape(s, Mesh::Sphere(), Flat({1, 0.5f, 0}), {1, 2, 0}, {3, 3, 3});
  });
  Frame();
  const test_support::TempFolder temp("capture");
  const std::string path = temp.File("capture.png");
  ASSERT_TRUE(window->SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  // Asking for 3 channels yields packed RGB rows, the layout of pixels, so the two can be compared
  // byte for byte.
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), png));
  // Rows run top first: the ball sits above the middle, so the top half has more orange.
  int orangeTop = 0, orangeBottom = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      (y < kHeight / 2 ? orangeTop : orangeBottom) += png[(size_t(y) * kWidth + x) * 3] > 200;
  EXPECT_GT(orangeTop, orangeBottom);
  // The decoder allocated this buffer, so it must be released through the decoder's own call.
  stbi_image_free(png);
  std::filesystem::remove(path);
  // A path that cannot be opened is reported by a false return.
  EXPECT_FALSE(engine::WritePng("/nonexistent-folder/x.png", pixels, width, height));
}

// The frame target is remade when the sample count changes (multisampled, the depth moves to the
// multisampled target and the resolve target has none): depth must hold on every frame, the
// first after a remake included.
TEST_F(DrawTest, DepthHoldsOnEveryFrameTargetWithAndWithoutSamples) {
  engine::QualitySettings quality;
  GameObject* red = nullptr;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    red = Shape(s, Mesh::Box(), Flat({1, 0, 0}), {0, 0, 0}, {2, 2, 2});
    Shape(s, Mesh::Sphere(), Flat({0, 0, 1}), {0, 0, 3}, {4, 4, 4});
  });
  // Going back to 0 at the end tests the remake in both directions, from plain to multisampled and
  // back.
  for (const int samples : {0, 4, 0}) {
    quality.antiAliasing = samples;
    // In front on two frames running, so on each target.
    for (int frame = 0; frame < 4; ++frame) {
      const bool redInFront = frame < 2;
      red->GetTransform().SetLocalPosition({0, 0, redInFront ? 0.0f : 6.0f});
      Frame();
      ExpectNear(
          At(kWidth / 2, kHeight / 2), redInFront ? Rgb{255, 0, 0} : Rgb{0, 0, 255}, 1,
          ("samples " + std::to_string(samples) + ", frame " + std::to_string(frame)).c_str());
    }
  }
}

// Each frame is drawn into the target the last one was shown and read from: what the window shows
// and what capture reads must be that frame, whole, frame after frame.
TEST_F(DrawTest, TheWindowShowsTheFrameCaptureReadsEveryFrame) {
  engine::QualitySettings quality;
  GameObject* box = nullptr;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    // The box is larger than the view, so every pixel should have the frame's colour.
    box = Shape(s, Mesh::Box(), Flat({1, 0, 0}), {0, 0, 0}, {20, 20, 1});
  });
  // Four different colours in turn, so a picture left over from any of the three frames before it
  // cannot pass for the current one.
  const Color colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  std::vector<uint8_t> shown(size_t(kWidth) * kHeight * 4);
  for (const int samples : {0, 4}) {
    quality.antiAliasing = samples;
    for (int frame = 0; frame < 8; ++frame) {
      const Color c = colours[frame % 4];
      box->GetComponent<MeshRenderer>()->GetMaterial().SetColor("_Color", c);
      Frame();
      // Framebuffer 0 is the window's own. It is bound explicitly because drawing or capture may
      // leave another one bound for reading.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
      const std::string what =
          "samples " + std::to_string(samples) + ", frame " + std::to_string(frame);
      int differ = 0, stale = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          // OpenGL returns the bottom row first, and At counts from the bottom too, so the same y
          // names the same row in both.
          const uint8_t* w = &shown[(size_t(y) * kWidth + x) * 4];
          const Rgb got = At(x, y);
          differ += got.r != w[0] || got.g != w[1] || got.b != w[2];
          // The channels are 0 or 1, so the product is exactly 0 or 255 and needs no rounding.
          stale += got.r != int(c.r * 255) || got.g != int(c.g * 255) || got.b != int(c.b * 255);
        }
      EXPECT_EQ(differ, 0) << what << ": pixels shown unlike the captured frame";
      EXPECT_EQ(stale, 0) << what << ": pixels not of this frame's colour";
    }
  }
}

TEST_F(DrawTest, AntiAliasingSettingSmoothsEdgesThroughMultisampling) {
  engine::QualitySettings quality;
  app.LoadScene([&](Scene& s) {
    Camera(s);
    Shape(s, Mesh::Sphere(), Flat({1, 0, 0}), {0, 0, 0}, {6, 6, 6});
  });
  auto partlyCovered = [&] {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += At(x, y).r > 20 && At(x, y).r < 235;
    return n;
  };
  quality.antiAliasing = 0;
  Frame();
  EXPECT_EQ(partlyCovered(), 0) << "without samples an edge pixel is in or out";
  quality.antiAliasing = 4;
  Frame();
  EXPECT_GT(partlyCovered(), 20) << "with 4 samples the outline has blended pixels";
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 0, 0}, 1, "the middle stays solid");
}

}  // namespace
