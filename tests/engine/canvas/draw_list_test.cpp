#include <gtest/gtest.h>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/label.h"
#include "tests/support/ui_harness.h"

namespace {
using namespace engine;
using test_support::UiHarness;

TEST(DrawList, ElementsInHierarchyOrderWithGroupAlphaAndCanvasScale) {
  UiHarness h(540, 960);  // canvas scale 0.5
  Image *panel = nullptr, *icon = nullptr;
  Label* label = nullptr;
  h.Load([&](Scene&) {
    panel = h.ImageAt("panel", nullptr, {0, 0}, {400, 200});
    panel->shape = Image::Shape::RoundedRect;
    panel->cornerRadius = 20;
    panel->color = {0, 0, 0, 0.5f};
    auto* outer = panel->Object()->AddComponent<FadeGroup>();
    outer->alpha = 0.5f;
    auto* inner = h.Element("inner", panel->Object(), {0, 0}, {100, 100})->Object();
    inner->AddComponent<FadeGroup>()->alpha = 0.5f;
    icon = h.ImageAt("icon", inner, {0, 0}, {80, 80});
    icon->shape = Image::Shape::Sprite;
    icon->sprite.icon = UiIcon::Star;
    label =
        h.Element("label", panel->Object(), {0, 50}, {300, 60})->Object()->AddComponent<Label>();
    label->text = "Best\n12";
    label->fontSize = 48;
    label->color = {1, 1, 1, 1};
    h.ImageAt("invisible", nullptr, {0, 0}, {10, 10})->color.a = 0;
  });
  h.Step();
  const UiDrawList& list = h.canvasSystem.DrawList();
  ASSERT_EQ(list.items.size(), 4u) << "panel, icon, label and the transparent image, in order";
  EXPECT_EQ(list.items[2].kind, UiDrawItem::Kind::Text);
  const UiQuad& p = list.quads[0];
  EXPECT_EQ(p.shape, UiShape::RoundedRect);
  EXPECT_FLOAT_EQ(p.cornerRadius, 10);
  EXPECT_FLOAT_EQ(p.color.a, 0.25f) << "its own alpha times its group's";
  EXPECT_EQ(p.corners[0], Vec2(170, 430));
  EXPECT_EQ(p.size, Vec2(200, 100));
  const UiQuad& i = list.quads[1];
  EXPECT_EQ(i.shape, UiShape::Icon);
  EXPECT_EQ(i.iconId, uint16_t(UiIcon::Star));
  EXPECT_FLOAT_EQ(i.color.a, 0.25f) << "nested groups multiply";
  const UiText& t = list.texts[0];
  EXPECT_EQ(t.text, "Best\n12");
  EXPECT_FLOAT_EQ(t.pixelSize, 24) << "font size scales with the canvas";
  EXPECT_EQ(t.size, Vec2(150, 30));

  h.canvas->SetEnabled(false);
  h.Step();
  EXPECT_TRUE(h.canvasSystem.DrawList().items.empty()) << "a disabled canvas shows nothing";
  EXPECT_TRUE(h.canvasSystem.RaycastAll({270, 480}).empty()) << "and catches nothing";
}

TEST(DrawList, ButtonTintShowsPressedAndUnusableLooks) {
  UiHarness h;
  Button* b = nullptr;
  h.Load([&](Scene&) { b = h.ButtonAt("b", nullptr, {0, 0}, {200, 200}); });
  b->targetGraphic->color = {1, 0.5f, 0, 1};
  h.injector.Down(1, {540, 960});
  h.Step();
  const Color pressed = h.canvasSystem.DrawList().quads[0].color;
  EXPECT_FLOAT_EQ(pressed.r, 0.78f);
  EXPECT_FLOAT_EQ(pressed.g, 0.39f);
  h.injector.Up(1, {540, 960});
  b->interactable = false;
  h.Step();
  EXPECT_FLOAT_EQ(h.canvasSystem.DrawList().quads[0].color.a, 0.5f);
}

}  // namespace

namespace {
using namespace engine;

// A renderer in the drawing phase, as a window is.
struct DrawingSystem : AppSystem {
  const UiDrawList* list = nullptr;
  size_t seen = 0;
  FramePhases Phases() const override { return {FramePhase::Draw}; }
  void RunPhase(FramePhase, App&) override { seen = list->items.size(); }
};

TEST(DrawList, TheInterfaceFillsTheRenderersListBeforeItDrawsWhateverTheOrderAdded) {
  App app;
  UiDrawList renderersList;
  DrawingSystem renderer;
  renderer.list = &renderersList;
  app.AddSystem(&renderer);  // before the interface's systems: the phases decide, not this order
  Fingers fingers;
  CanvasSystem canvas;
  canvas.SetTarget(&renderersList);
  app.AddSystem(&canvas);
  app.AddSystem(&fingers);
  app.LoadScene([](Scene& s) {
    GameObject* root = s.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* image = s.CreateObject("image", root);
    image->AddComponent<RectTransform>();
    image->AddComponent<Image>();
  });
  app.Step(1.0f / 60);
  EXPECT_EQ(renderer.seen, 1u) << "the renderer drew this frame's interface";
}

}  // namespace
