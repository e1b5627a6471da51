#include "src/scene/ball_chooser.h"

#include "engine/canvas/layer_view.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/finger_selectable.h"
#include "engine/physics/physics_layers.h"
#include "src/looks/icons.h"
#include "src/scene/ball_catalogue.h"
#include "src/scene/hud.h"
#include "src/scene/ui_parts.h"
#include "src/scenery/my_spin.h"
#include "src/screen/my_shake.h"
#include "src/ui/fit_in_parent.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_lean_selectable.h"
#include "src/ui/my_player_manager.h"
#include "src/ui/my_stay_above.h"
#include "src/ui/my_unlock_price.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

namespace {
// Canvas units. The block is laid out at this size and scaled down where the room is shorter.
constexpr Vec2 kBlockSize{900, 380};
constexpr float kPageWidth = 300;  // also the carousel's width: pages sit one width apart
constexpr float kPageHeight = 290;
// A ball look is a sphere of radius 0.5 in its own units (its ball scales it to one world unit);
// on a page its radius is this many canvas units.
constexpr float kModelRadius = 62;
// Below the lock and price row's middle, in page units.
constexpr float kPriceRowY = 112;
constexpr Vec2 kUnlockSize{470, 92};
// Under the best score (the title hangs 360 units under the safe area's top, the best score's
// lower edge 130 under that).
constexpr float kTopGap = 495;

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
  const float scale = kModelRadius * 2;
  container->GetTransform().SetLocalScale({scale, scale, scale});
  auto* spin = container->AddComponent<MySpin>();
  spin->mySpinY = true;
  spin->rpm = 8;
  choice->myContainer = container;
  choice->myBall = scene.CreateObject("Placeholder", container);

  // Lock, gem and price in one row, centred together.
  GameObject* lock =
      Element(scene, "Lock", page, {anchor::kCentre, {0, -kPriceRowY}, {200, 48}})->Object();
  Icon(scene, "LockIcon", lock, {anchor::kCentre, {-58, 0}, {42, 42}}, UiIcon::Lock);
  Icon(scene, "GemIcon", lock, {anchor::kCentre, {-14, 0}, {40, 40}}, looks::GemIcon(),
       palette::kGem);
  choice->myLock = lock;
  choice->myTextCost =
      Text(scene, "Cost", page, {anchor::kCentre, {64, -kPriceRowY}, {100, 48}}, "", 40);
  choice->myTextCost->align = engine::TextAlign::Left;
  return choice;
}

// One of the unlock pair: a pill with an icon, a word, a gem and the price, faded in and out as a
// whole. The price label is returned for the pair to keep up to date.
MyButtonUnlockButton* BuildUnlockButton(engine::Scene& scene, GameObject* parent,
                                        const std::string& name, Color color, UiIcon icon,
                                        const std::string& text, engine::Label*& price) {
  engine::Image* face = Shape(scene, name, parent, {anchor::kCentre, {0, 0}, kUnlockSize},
                              engine::Image::Shape::RoundedRect, color, kUnlockSize.y * 0.5f);
  face->SetAlpha(0);
  face->raycastTarget = false;
  GameObject* contents = Stretched(scene, "Contents", face->Object())->Object();
  auto* fade = contents->AddComponent<engine::FadeGroup>();
  fade->alpha = 0;
  fade->blocksRaycasts = false;
  // One line centred as a whole: icon, word, gem, price (bold capitals and digits run about 0.7
  // of the font size; the price is given room for two digits).
  const float iconSize = 50, gap = 14, fontSize = 44;
  const float wordWidth = float(text.size()) * fontSize * 0.7f, priceWidth = 2 * fontSize * 0.7f;
  float x = -(iconSize + gap + wordWidth + gap + iconSize + 6 + priceWidth) * 0.5f;
  Icon(scene, "Icon", contents, {anchor::kCentre, {x + iconSize * 0.5f, 0}, {iconSize, iconSize}},
       icon);
  x += iconSize + gap;
  Text(scene, "Label", contents, {anchor::kCentre, {x + wordWidth * 0.5f, 0}, {wordWidth + 20, 90}},
       text, fontSize);
  x += wordWidth + gap;
  Icon(scene, "GemIcon", contents,
       {anchor::kCentre, {x + iconSize * 0.5f, 0}, {iconSize, iconSize}}, looks::GemIcon());
  x += iconSize + 6;
  price = Text(scene, "Cost", contents, {anchor::kCentre, {x + 60, 0}, {120, 90}}, "", fontSize);
  price->align = engine::TextAlign::Left;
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
  // The room: the sky between the best score and the resting ball over the hoop (placed by the
  // scene, which knows where the ball is).
  // Until placed, its lower edge is the screen's middle, about where the ball rests.
  engine::RectTransform* room = Stretched(scene, "ChooserRoom", area);
  room->SetAnchors({0, 0.5f}, {1, 1});
  room->SetOffsetMax({0, -kTopGap});
  c.placement = room->Object()->AddComponent<MyStayAbove>();
  engine::RectTransform* block =
      Element(scene, "BallChooser", room->Object(), {anchor::kCentre, {0, 0}, kBlockSize});
  block->Object()->AddComponent<FitInParent>();
  Slides(block->Object(), ui.canvas, Direction::Bottom);

  // A frosted band across the whole screen under the pages sets them off from the sky and the
  // clouds drifting behind.
  Shape(scene, "Shelf", block->Object(),
        {anchor::kTop, {0, -kPageHeight * 0.6f}, {4000, kPageHeight * 1.2f}},
        engine::Image::Shape::Rect, palette::kGlass)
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
  // A template, never a page: the manager's clones are switched on.
  c.pageTemplate->Object()->SetActive(false);

  // The models of every page, drawn over the pages; wider than the block so the neighbours of
  // the centred page are never cut off.
  engine::RectTransform* models =
      Element(scene, "BallModels", block->Object(),
              {anchor::kTop, {0, -kPageHeight * 0.6f}, {3000, kPageHeight * 1.3f}});
  c.models = models->Object()->AddComponent<engine::LayerView>();
  c.models->renderLayer = engine::PhysicsLayers::kUI;

  // The unlock pair over the centred page's lock and price, which it repeats; the shaker
  // wiggles both buttons. Both are named "UnlockButton": at most one can be pressed at a time, so
  // the name always means the one shown.
  engine::RectTransform* pair =
      Element(scene, "UnlockButtons", block->Object(),
              {anchor::kTop, {0, -kPageHeight * 0.6f - kPriceRowY * 1.2f}, kUnlockSize});
  auto* shake = pair->Object()->AddComponent<MyShake>();
  c.unlock = pair->Object()->AddComponent<MyButtonUnlock>();
  c.unlock->myShake = shake;
  engine::Label* greenPrice = nullptr;
  engine::Label* redPrice = nullptr;
  c.unlock->myGreen = BuildUnlockButton(scene, pair->Object(), "UnlockButton", palette::kGreen,
                                        UiIcon::Unlock, "UNLOCK", greenPrice);
  c.unlock->myRed = BuildUnlockButton(scene, pair->Object(), "UnlockButton", palette::kRed,
                                      UiIcon::Lock, "NEED", redPrice);
  c.unlockBurst =
      BuildUnlockBurst(scene, block->Object(), {0, -kPageHeight * 0.6f}, kPriceRowY * 1.2f);
  auto* prices = pair->Object()->AddComponent<MyUnlockPrice>();
  prices->myTextCosts = {greenPrice, redPrice};

  c.manager = scene.CreateObject("PlayerManager")->AddComponent<MyPlayerManager>();
  c.manager->myPrefab_BallChoice = c.pageTemplate;
  c.manager->myCustomOptions = ball_catalogue::Balls();
  c.manager->myScrollSnapScript = c.carousel;
  c.manager->myButtonUnlock = c.unlock;
  prices->myPlayerManager = c.manager;
  MyPlayerManager* manager = c.manager;
  for (MyButtonUnlockButton* b : {c.unlock->myGreen, c.unlock->myRed})
    b->myButton->onClick.AddSceneListener([manager] { manager->MyButtonAction_Unlock(); });
}

}  // namespace game_interface
