// A window sliding in over the game's scene on two phone screens, drawn for real (offscreen GL)
// and written to PNG files for a person to look at; the checks read pixels of the drawn frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/frame_capture.h"
#include "engine/render/ui_icons.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/scene/game_scene.h"
#include "src/ui/my_modal.h"
#include "tests/support/game_harness.h"

namespace {
using namespace engine;

// Lays a hand-made modal window over the game's scene, steps the frame loop through its slide-in
// on two phone profiles and saves a frame before, during and after. The builders nest: Element
// makes the rect, Rounded and Text put a graphic on the same object, and IconButton combines them
// under a Button. Shot holds the harness that runs the app, so its raw pointers into the scene are
// good only while it lives. The pixel checks compare the frame taken before the window opened with
// the last one.
RectTransform* Element(Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  auto* rt = s.CreateObject(name, parent)->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}
// With the anchors on the parent's opposite corners, a zero size delta makes the rect match the
// parent exactly, whatever the screen's size.
void Stretch(RectTransform* rt) {
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
}
Image* Rounded(Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color c,
               float radius) {
  Image* i = Element(s, name, parent, pos, size)->Object()->AddComponent<Image>();
  i->shape = Image::Shape::RoundedRect;
  i->cornerRadius = radius;
  i->color = c;
  return i;
}
Label* Text(Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* text,
            float fontSize, Color c, bool bold = false) {
  Label* l = Element(s, name, parent, pos, size)->Object()->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = c;
  l->bold = bold;
  return l;
}
Button* IconButton(Scene& s, const char* name, GameObject* parent, Vec2 pos, Color c, UiIcon icon,
                   const char* caption) {
  // Icon and caption meet without overlapping: on a back reaching from -150 to 150 across, the
  // icon covers -120 to -40 and the caption -40 to 120.
  Image* back = Rounded(s, name, parent, pos, {300, 150}, c, 40);
  Image* glyph =
      Element(s, "icon", back->Object(), {-80, 0}, {80, 80})->Object()->AddComponent<Image>();
  glyph->shape = Image::Shape::Sprite;
  glyph->sprite.icon = icon;
  // Leaves the press to the back image, whose object carries the Button.
  glyph->raycastTarget = false;
  Text(s, "caption", back->Object(), {40, 0}, {160, 100}, caption, 48, {1, 1, 1, 1}, true);
  return back->Object()->AddComponent<Button>();
}

// game must stay declared before app, which is bound to the harness's App during construction.
// loadGame is off because the test loads a scene of its own; modal and panel stay null until that
// scene's builder sets them.
struct Shot {
  explicit Shot(const char* device) : game({.draw = true, .device = device, .loadGame = false}) {}
  test_support::GameHarness game;
  App& app = game.app();
  MyModal* modal = nullptr;
  Image* panel = nullptr;
};

// Pixel (x, y from the bottom-left) of an RGB frame whose rows run top first.
Vec3 Pixel(const std::vector<uint8_t>& rgb, int w, int h, int x, int y) {
  // The row is flipped: in a 100 by 50 frame, (10, 0) is in stored row 49, so its red byte is at
  // (49 * 100 + 10) * 3 = 14730. x must be below w and y below h.
  const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
  return Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

void Capture(const std::string& path, std::vector<uint8_t>& rgb, int& w, int& h) {
  ASSERT_TRUE(CaptureFrame(rgb, w, h));
  ASSERT_TRUE(WritePng(path, rgb, w, h));
}

// One phone per test: each runs in a process of its own, with one window and one GL context.
class WindowScreenshot : public testing::TestWithParam<const char*> {};

TEST_P(WindowScreenshot, SlidesInOverTheGame) {
  const std::filesystem::path dir = std::filesystem::path(BANKSHOT_SHOT_DIR) / "ui";
  std::filesystem::create_directories(dir);
  {
    const char* name = GetParam();
    Shot s(name);
    // When the host cannot start with drawing, the harness falls back to one without it, which
    // leaves nothing to capture.
    ASSERT_NE(s.game.window(), nullptr);

    s.app.LoadScene([&](Scene& sc) {
      game_scene::BuildGameScene(sc, {false, false});
      sc.CreateObject("MySavedData")->AddComponent<MySavedData>();
      GameObject* canvasObject = sc.CreateObject("Canvas");
      Canvas* canvas = canvasObject->AddComponent<Canvas>();
      // Backdrop template.
      GameObject* bg = sc.CreateObject("ModalBG", canvasObject);
      // Inactive, so the template itself stays out of the picture; GameLoop receives it as its
      // backdrop prefab.
      bg->SetActive(false);
      Stretch(bg->AddComponent<RectTransform>());
      GameObject* bgImage = sc.CreateObject("Image", bg);
      Stretch(bgImage->AddComponent<RectTransform>());
      bg->AddComponent<MyModal_BG>()->myImage = bgImage->AddComponent<Image>();
      sc.CreateObject("GameLoop")->AddComponent<GameLoop>()->myPrefab_ModalBG = bg;

      GameObject* root = sc.CreateObject("End window", canvasObject);
      Stretch(root->AddComponent<RectTransform>());
      s.modal = root->AddComponent<MyModal>();
      s.modal->myShouldDarkenBG = true;
      // The panel's red of 0.98 is what lets the centre check pass its 0.9 limit.
      s.panel = Rounded(sc, "Panel", root, {0, 0}, {860, 900}, {0.98f, 0.96f, 0.92f, 1}, 60);
      auto* anim = s.panel->Object()->AddComponent<MyUIAnimate>();
      anim->myCanvas = canvas;
      anim->myDirection = MyUIAnimate::MyDirection::Bottom;
      GameObject* p = s.panel->Object();
      s.modal->myTitle =
          Text(sc, "Title", p, {0, 320}, {760, 140}, "", 96, {0.2f, 0.22f, 0.3f, 1}, true);
      s.modal->mySubTitle =
          Text(sc, "Sub", p, {0, 110}, {760, 240}, "", 64, {0.35f, 0.37f, 0.45f, 1});
      s.modal->myYesButton =
          IconButton(sc, "Play", p, {-170, -270}, {0.18f, 0.68f, 0.36f, 1}, UiIcon::Play, "Play");
      s.modal->myCloseButtons = {
          IconButton(sc, "Close", p, {170, -270}, {0.9f, 0.42f, 0.25f, 1}, UiIcon::Close, "Close")};
    });
    s.app.Step(1.0f / 60);
    std::vector<uint8_t> before, mid, after;
    int w = 0, h = 0;
    s.app.Step(1.0f / 60);
    Capture((dir / (std::string(name) + "-0-hidden.png")).string(), before, w, h);
    s.modal->MyShowModal("Game Over", "Score 12\nBest 31");
    // 8 frames are about 0.13 s, to catch the window on its way; the 25 after them bring it to
    // 0.55 s, by when slide and darkening must be over for the checks to hold.
    for (int i = 0; i < 8; ++i) s.app.Step(1.0f / 60);
    Capture((dir / (std::string(name) + "-1-sliding.png")).string(), mid, w, h);
    for (int i = 0; i < 25; ++i) s.app.Step(1.0f / 60);
    Capture((dir / (std::string(name) + "-2-shown.png")).string(), after, w, h);

    const Vec3 centre = Pixel(after, w, h, w / 2, h / 2);
    EXPECT_GT(centre.x, 0.9f) << name << ": the panel covers the middle once shown";
    // Ten pixels from the left edge, beside the panel, only scene and backdrop show. A green of
    // 0.6 before must come out between 0.27 and 0.33 after, so the scene has to look the same
    // there in both frames.
    const Vec3 cornerBefore = Pixel(before, w, h, 10, h / 2);
    const Vec3 cornerAfter = Pixel(after, w, h, 10, h / 2);
    EXPECT_NEAR(cornerAfter.y, cornerBefore.y * 0.5f, 0.03f)
        << name << ": the backdrop darkens by half";
  }
}

// GoogleTest does not accept hyphens in parameter names, so "pixel-7" becomes "pixel7" here, while
// the PNG names keep the hyphen.
INSTANTIATE_TEST_SUITE_P(Phones, WindowScreenshot, testing::Values("pixel-7", "iphone-se"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           std::erase(n, '-');
                           return n;
                         });

}  // namespace
