#include "src/scene/ball_chooser.h"

#include "engine/canvas/layer_view.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/finger_selectable.h"
#include "engine/physics/physics_layers.h"
#include "src/looks/icons.h"
#include "src/scene/ball_catalogue.h"
#include "src/scene/ui_parts.h"
#include "src/scenery/my_spin.h"
#include "src/screen/my_shake.h"
#include "src/ui/fit_in_parent.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_lean_selectable.h"
#include "src/ui/my_player_manager.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

namespace {
// Canvas units. The block is laid out at this size and scaled down where the room is shorter.
constexpr Vec2 kBlockSize{900, 470};
constexpr float kPageWidth = 300;  // also the carousel's width: pages sit one width apart
constexpr float kPageHeight = 290;
// A ball look is one world unit in radius; on a page it is this many canvas units.
constexpr float kModelRadius = 62;
// Clear of the band over the banner, and of the round buttons above (their lower edge lies at
// 0.45 of the safe area's height less 300 units).
constexpr float kBottomGap = 150;
constexpr float kTopGap = 310;

// The template of one page: a face that catches taps, the caption on top, the turning model in
// the middle, and while locked a lock, a gem and the price underneath.
MyBallChoice* BuildPageTemplate(engine::Scene& scene, GameObject* content,
                                MyHorizontalScrollSnap* carousel) {
  engine::RectTransform* rect =
      Element(scene, "BallChoice", content, {anchor::kCentre, {0, 0}, {kPageWidth, kPageHeight}});
  GameObject* page = rect->Object();
  // Invisible, but it catches the taps that glide the carousel to this page.
  page->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
  page->AddComponent<engine::FingerSelectable>();
  page->AddComponent<MyLeanSelectable>();
  auto* choice = page->AddComponent<MyBallChoice>();
  choice->myRectTransform = rect;
  choice->myHorizontalScrollSnap = carousel;

  choice->myTextDescription =
      Text(scene, "Description", page, {anchor::kCentre, {0, 100}, {kPageWidth, 90}}, "", 36);

  // The model's holder: a plain object, so the layout never rewrites its turn.
  GameObject* container = scene.CreateObject("Container", page);
  container->GetTransform().SetLocalPosition({0, -8, 0});
  container->GetTransform().SetLocalScale({kModelRadius, kModelRadius, kModelRadius});
  auto* spin = container->AddComponent<MySpin>();
  spin->mySpinY = true;
  spin->rpm = 8;
  choice->myContainer = container;
  choice->myBall = scene.CreateObject("Placeholder", container);

  // Lock, gem and price in one row, centred together.
  GameObject* lock =
      Element(scene, "Lock", page, {anchor::kCentre, {0, -112}, {200, 48}})->Object();
  Icon(scene, "LockIcon", lock, {anchor::kCentre, {-58, 0}, {42, 42}}, UiIcon::Lock);
  Icon(scene, "GemIcon", lock, {anchor::kCentre, {-14, 0}, {40, 40}}, looks::GemIcon(),
       palette::kGem);
  choice->myLock = lock;
  choice->myTextCost = Text(scene, "Cost", page, {anchor::kCentre, {64, -112}, {100, 48}}, "", 40);
  choice->myTextCost->align = engine::TextAlign::Left;
  return choice;
}

// One of the unlock pair: a pill with an icon and a word, faded in and out as a whole.
MyButtonUnlockButton* BuildUnlockButton(engine::Scene& scene, GameObject* parent,
                                        const std::string& name, Color color, UiIcon icon,
                                        const std::string& text) {
  engine::Image* face = Shape(scene, name, parent, {anchor::kCentre, {0, 0}, {420, 100}},
                              engine::Image::Shape::RoundedRect, color, 50);
  face->SetAlpha(0);
  face->raycastTarget = false;
  GameObject* contents = Stretched(scene, "Contents", face->Object())->Object();
  auto* fade = contents->AddComponent<engine::FadeGroup>();
  fade->alpha = 0;
  fade->blocksRaycasts = false;
  // Icon and word centred together as one line (bold capitals run about 0.7 of the font size).
  const float iconSize = 54, gap = 18, fontSize = 48;
  const float textWidth = float(text.size()) * fontSize * 0.7f;
  const float left = -(iconSize + gap + textWidth) * 0.5f;
  Icon(scene, "Icon", contents,
       {anchor::kCentre, {left + iconSize * 0.5f, 0}, {iconSize, iconSize}}, icon);
  Text(scene, "Label", contents,
       {anchor::kCentre, {left + iconSize + gap + textWidth * 0.5f, 0}, {textWidth + 40, 100}},
       text, fontSize);
  auto* button = face->Object()->AddComponent<engine::Button>();
  button->SetEnabled(false);
  auto* unlock = face->Object()->AddComponent<MyButtonUnlockButton>();
  unlock->myImage = face;
  unlock->myButton = button;
  unlock->myContents = fade;
  return unlock;
}
}  // namespace

void BuildBallChooser(engine::Scene& scene, GameObject* area, GameInterface& ui) {
  BallChooser& c = ui.chooser;
  // The room: the safe area's width, from the band over the banner up to the round buttons.
  engine::RectTransform* room = Stretched(scene, "ChooserRoom", area);
  room->SetAnchors({0, 0}, {1, 0.45f});
  room->SetOffsetMin({0, kBottomGap});
  room->SetOffsetMax({0, -kTopGap});
  engine::RectTransform* block =
      Element(scene, "BallChooser", room->Object(), {anchor::kCentre, {0, 0}, kBlockSize});
  block->Object()->AddComponent<FitInParent>();
  Slides(block->Object(), ui.canvas, Direction::Bottom);

  // A frosted shelf under the pages sets them off from the court behind.
  Shape(scene, "Shelf", block->Object(),
        {anchor::kTop, {0, -kPageHeight * 0.6f}, {kBlockSize.x - 40, kPageHeight * 1.2f}},
        engine::Image::Shape::RoundedRect, palette::kGlass, 60)
      ->raycastTarget = false;

  // The carousel, one page wide; the pages on either side show beyond its edges.
  engine::RectTransform* view =
      Element(scene, "Carousel", block->Object(),
              {anchor::kTop, {0, -kPageHeight * 0.6f}, {kPageWidth, kPageHeight}});
  view->Object()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
  c.scrollView = view->Object()->AddComponent<engine::ScrollView>();
  c.scrollView->movement = engine::ScrollView::Movement::Elastic;
  c.carousel = view->Object()->AddComponent<MyHorizontalScrollSnap>();
  engine::RectTransform* content = Element(scene, "Content", view->Object(),
                                           {anchor::kCentre, {0, 0}, {kPageWidth, kPageHeight}});
  c.scrollView->content = content;
  c.carousel->myContent = content;
  c.pageTemplate = BuildPageTemplate(scene, content->Object(), c.carousel);

  // The models of every page, drawn over the pages; wider than the block so the neighbours of
  // the centred page are never cut off.
  engine::RectTransform* models =
      Element(scene, "BallModels", block->Object(),
              {anchor::kTop, {0, -kPageHeight * 0.6f}, {3000, kPageHeight * 1.3f}});
  c.models = models->Object()->AddComponent<engine::LayerView>();
  c.models->renderLayer = engine::PhysicsLayers::kUI;

  // The unlock pair under the carousel; the shaker wiggles both.
  engine::RectTransform* pair =
      Element(scene, "UnlockButton", block->Object(), {anchor::kBottom, {0, 50}, {420, 100}});
  auto* shake = pair->Object()->AddComponent<MyShake>();
  c.unlock = pair->Object()->AddComponent<MyButtonUnlock>();
  c.unlock->myShake = shake;
  c.unlock->myGreen = BuildUnlockButton(scene, pair->Object(), "Button_Unlock", palette::kGreen,
                                        UiIcon::Unlock, "UNLOCK");
  c.unlock->myRed = BuildUnlockButton(scene, pair->Object(), "Button_CannotUnlock", palette::kRed,
                                      UiIcon::Lock, "NEED GEMS");

  c.manager = scene.CreateObject("PlayerManager")->AddComponent<MyPlayerManager>();
  c.manager->myPrefab_BallChoice = c.pageTemplate;
  c.manager->myCustomOptions = ball_catalogue::Balls();
  c.manager->myScrollSnapScript = c.carousel;
  c.manager->myButtonUnlock = c.unlock;
  MyPlayerManager* manager = c.manager;
  for (MyButtonUnlockButton* b : {c.unlock->myGreen, c.unlock->myRed})
    b->myButton->onClick.AddSceneListener([manager] { manager->MyButtonAction_Unlock(); });
}

}  // namespace game_interface
