/*
 * Checks what the canvas system puts into its draw list: quads and texts measured in screen
 * pixels, plus one ordered item list that spans both kinds. Each test builds a small scene through
 * the harness or a bare App, steps a frame so that layout and filling happen, then reads the list
 * or asks what a screen point hits. A change to the scene, the screen or the fingers has to be
 * followed by a Step before the list is read again.
 */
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
    // Full transparency does not drop an element: this image still takes the fourth place in the
    // items.
    h.ImageAt("invisible", nullptr, {0, 0}, {10, 10})->color.a = 0;
  });
  h.Step();
  const UiDrawList& list = h.canvasSystem.DrawList();
  ASSERT_EQ(list.items.size(), 4u) << "panel, icon, label and the transparent image, in order";
  EXPECT_EQ(list.items[2].kind, UiDrawItem::Kind::Text);
  // The panel is 400 by 200 units, so 200 by 100 pixels at scale 0.5. Centred on (270, 480), its
  // lower-left corner falls at (170, 430), and the radius of 20 becomes 10.
  const UiQuad& p = list.quads[0];
  EXPECT_EQ(p.shape, UiShape::RoundedRect);
  EXPECT_FLOAT_EQ(p.cornerRadius, 10);
  EXPECT_FLOAT_EQ(p.color.a, 0.25f) << "its own alpha times its group's";
  EXPECT_EQ(p.corners[0], Vec2(170, 430));
  EXPECT_EQ(p.size, Vec2(200, 100));
  // Quads and texts are indexed within their own kind, so the icon is quad 1 while the label,
  // third among the items, is text 0. The icon sits under both groups: 0.5 × 0.5 = 0.25.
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
  // The point is the middle of the screen, where the panel stood, so an empty result comes from
  // the disabled canvas and not from a miss.
  EXPECT_TRUE(h.canvasSystem.RaycastAll({270, 480}).empty()) << "and catches nothing";
}

TEST(DrawList, ButtonTintShowsPressedAndUnusableLooks) {
  UiHarness h;
  Button* b = nullptr;
  h.Load([&](Scene&) { b = h.ButtonAt("b", nullptr, {0, 0}, {200, 200}); });
  b->targetGraphic->color = {1, 0.5f, 0, 1};
  h.injector.Down(1, {540, 960});
  h.Step();
  // Copied by value, because the next Step refills the list. The tint multiplies the graphic's own
  // colour: red 1 becomes 0.78 and green 0.5 becomes 0.39.
  const Color pressed = h.canvasSystem.DrawList().quads[0].color;
  EXPECT_FLOAT_EQ(pressed.r, 0.78f);
  EXPECT_FLOAT_EQ(pressed.g, 0.39f);
  h.injector.Up(1, {540, 960});
  // Set before the Step, so that frame sees both the lifted finger and the unusable button; its
  // alpha of 1 is then halved.
  b->interactable = false;
  h.Step();
  EXPECT_FLOAT_EQ(h.canvasSystem.DrawList().quads[0].color.a, 0.5f);
}

}  // namespace

namespace {
using namespace engine;

// A renderer in the drawing phase, as a window is.
struct DrawingSystem : AppSystem {
  // Must be set before the first Step, since the drawing phase reads it without a null check.
  const UiDrawList* list = nullptr;
  // Item count at the moment of drawing. It would stay 0 if the list were filled only after this
  // phase.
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
  // The canvas system fills the same list the renderer reads, so the count shows which of the two
  // ran first within a single frame.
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

// Canvases draw by ascending sort order, and by their place in the hierarchy where the orders are
// equal, wherever in the scene they sit and whenever they were made.
TEST(DrawList, CanvasesDrawBySortOrderThenHierarchyOrder) {
  UiHarness h;
  GameObject *later = nullptr, *nestedHolder = nullptr;
  // The width serves as a label: at this screen size a unit is a pixel, so each quad's width tells
  // which canvas it came from.
  auto canvasWithImage = [&](Scene& s, const char* name, GameObject* parent, int order,
                             float width) {
    GameObject* root = s.CreateObject(name, parent);
    root->AddComponent<Canvas>()->sortOrder = order;
    GameObject* image = s.CreateObject("image", root);
    image->AddComponent<RectTransform>()->SetSizeDelta({width, 10});
    image->AddComponent<Image>();
    return root;
  };
  h.Load([&](Scene& s) {
    h.ImageAt("harness canvas", nullptr, {0, 0}, {1, 10});  // order 0, the first root
    canvasWithImage(s, "overlay", nullptr, 1, 2);
    later = canvasWithImage(s, "later", nullptr, 0, 3);
    nestedHolder = s.CreateObject("holder");
    canvasWithImage(s, "nested", nestedHolder, 0, 4);
    canvasWithImage(s, "under", nullptr, -1, 5);
  });
  auto widths = [&] {
    h.Step();
    std::vector<float> out;
    for (const UiQuad& q : h.canvasSystem.DrawList().quads) out.push_back(q.size.x);
    return out;
  };
  // Order -1 comes first (5) and order 1 last (2). Between them the three canvases of order 0
  // follow the hierarchy: 1, 3, then 4, whose place is that of its holder.
  EXPECT_EQ(widths(), (std::vector<float>{5, 1, 3, 4, 2}));
  // Moves the holder, not the canvas inside it. The roots now begin holder, later, harness canvas,
  // so the order-0 widths become 4, 3, 1 while 5 and 2 keep their ends.
  nestedHolder->SetSiblingIndex(0);
  later->SetSiblingIndex(1);
  EXPECT_EQ(widths(), (std::vector<float>{5, 4, 3, 1, 2}));
  EXPECT_EQ(h.canvasSystem.DrawList().platformStart, UiDrawList::kNone);

  // What the platform draws over the app comes after all of the app's interface, whatever the
  // orders, and the list says where it begins (a capture of the app's frame stops there).
  GameObject* platform = nullptr;
  h.Load([&](Scene& s) {
    canvasWithImage(s, "app on top", nullptr, 50000, 1);
    platform = canvasWithImage(s, "platform", nullptr, 10, 2);
    platform->GetComponent<Canvas>()->platformOverlay = true;
    canvasWithImage(s, "app", nullptr, 0, 3);
  });
  // The platform's order 10 would place it between 0 and 50000, but the overlay flag outranks the
  // order. Two app quads come first, so the platform begins at index 2.
  EXPECT_EQ(widths(), (std::vector<float>{3, 1, 2}));
  EXPECT_EQ(h.canvasSystem.DrawList().platformStart, 2u);
}

// Where nothing draws, the canvases are still laid out each frame and still catch touches, but no
// list is filled.
TEST(DrawList, WithoutDrawingTheInterfaceIsLaidOutButNoListIsFilled) {
  UiHarness h(1000, 2000);
  RectTransform* corner = nullptr;
  h.Load([&](Scene&) {
    corner = h.Element("corner", nullptr, {-50, -50}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->Object()->AddComponent<Image>();
  });
  h.canvasSystem.fillsDrawList = false;
  h.Step();
  EXPECT_TRUE(h.canvasSystem.DrawList().items.empty());
  h.app.GetScreen().Set(1200, 2000, 420);
  h.Step();
  const Vec3 laidOut = corner->GetTransform().Position();
  // At 1200 pixels wide the element covers roughly the last 111 pixels on each axis, which
  // includes this point. At the old width of 1000 the point lay off the screen, so a hit proves
  // the layout was redone without a list.
  ASSERT_EQ(h.canvasSystem.RaycastAll({1150, 1950}).size(), 1u) << "the corner followed the screen";

  h.canvasSystem.fillsDrawList = true;
  h.Step();
  EXPECT_EQ(corner->GetTransform().Position(), laidOut) << "the same layout as when drawing";
  ASSERT_EQ(h.canvasSystem.DrawList().quads.size(), 1u);
  EXPECT_LT(glm::distance(h.canvasSystem.DrawList().quads[0].corners[2], Vec2(1200, 2000)), 1e-3f)
      << "the top-right corner on the screen's";
}

}  // namespace
