#include "src/scene/intro_screen.h"

#include "src/scene/ball_chooser.h"
#include "src/scene/ui_parts.h"
#include "src/ui/fit_in_parent.h"

namespace game_interface {

using namespace ui_parts;
using engine::UiIcon;
using Direction = MyUIAnimate::MyDirection;

void BuildIntroScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui) {
  ui.modalIntro = Window(scene, "intro", canvasRoot, false);
  engine::GameObject* area = SafeArea(scene, ui.modalIntro->Object());

  // Sound switch in the top-left corner, level with the gem counter on the right.
  engine::RectTransform* barRect = Stretched(scene, "TopBar", area);
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetSizeDelta({0, 140});
  barRect->SetAnchoredPosition({0, -110});
  engine::GameObject* bar = barRect->Object();
  Slides(bar, ui.canvas, Direction::Top);
  engine::Image* soundFace = Shape(scene, "SoundButton", bar, {{0, 0.5f}, {110, 0}, {140, 140}},
                                   engine::Image::Shape::Circle, palette::kGlass);
  ui.soundButton = soundFace->Object()->AddComponent<engine::Button>();
  ui.soundOn.icon = UiIcon::SoundOn;
  ui.soundOff.icon = UiIcon::SoundOff;
  ui.soundIcon = Icon(scene, "Icon", soundFace->Object(), {anchor::kCentre, {0, 0}, {84, 84}},
                      UiIcon::SoundOn);

  // Title and best score in the upper sky, hung from the top at a fixed distance under the top
  // bar, so a wide screen cannot push it into the bar.
  engine::GameObject* title =
      Element(scene, "Title", area, {anchor::kTop, {0, -360}, {1000, 320}})->Object();
  Slides(title, ui.canvas, Direction::Top);
  ui.titleText = ShadowedText(scene, "TitleText", title, {anchor::kCentre, {0, 55}, {1000, 180}},
                              "BANKSHOT", 150, true);
  ui.bestScoreText =
      DisplayText(scene, "BestScoreText", title, {anchor::kCentre, {0, -85}, {800, 90}}, "BEST 0",
                  64, {1, 1, 1, 0.9f});

  // Play under the hoop and its resting ball (the view's centre), the round buttons under it.
  engine::GameObject* play =
      Element(scene, "Play", area, {{0.5f, 0.36f}, {0, 0}, {560, 200}})->Object();
  Slides(play, ui.canvas, Direction::Bottom);
  ui.playButton = PillButton(scene, "PlayButton", play, {anchor::kCentre, {0, 0}, {560, 180}},
                             palette::kOrange, "PLAY", 96, UiIcon::Play);

  engine::GameObject* row =
      Element(scene, "RoundButtons", area, {{0.5f, 0.36f}, {0, -210}, {660, 150}})->Object();
  Slides(row, ui.canvas, Direction::Bottom);
  const Vec2 round{150, 150};
  ui.leaderboardButton = RoundButton(scene, "LeaderboardButton", row,
                                     {anchor::kCentre, {-220, 0}, round}, UiIcon::Leaderboard);
  ui.shareButton =
      RoundButton(scene, "ShareButton", row, {anchor::kCentre, {0, 0}, round}, UiIcon::Share);
  ui.rateButton =
      RoundButton(scene, "RateButton", row, {anchor::kCentre, {220, 0}, round}, UiIcon::Star);

  // The maker's pages, small and quiet between the round buttons and the banner's band, scaled
  // down where that room is short (a tablet's wide screen).
  engine::RectTransform* linksRoom = Stretched(scene, "LinkRoom", area);
  linksRoom->SetAnchors({0, 0}, {1, 0.36f});
  linksRoom->SetOffsetMin({0, kIntroLinksBottom});
  linksRoom->SetOffsetMax({0, -295});
  engine::GameObject* links =
      Element(scene, "LinkButtons", linksRoom->Object(), {anchor::kTop, {0, -75}, {520, 110}})
          ->Object();
  links->AddComponent<FitInParent>();
  Slides(links, ui.canvas, Direction::Bottom);
  const Vec2 small{104, 104};
  // The social pages show their initial in place of an icon.
  auto lettered = [&](const std::string& name, float x, const std::string& letter) {
    engine::Button* b =
        RoundButton(scene, name, links, {anchor::kCentre, {x, 0}, small}, UiIcon::None);
    b->Object()->FindChild("Icon")->SetActive(false);
    Text(scene, "Label", b->Object(), {anchor::kCentre, {0, 4}, small}, letter, 62);
    return b;
  };
  ui.facebookButton = lettered("FacebookButton", -160, "f");
  ui.twitterButton = lettered("TwitterButton", 0, "t");
  ui.webButton =
      RoundButton(scene, "WebButton", links, {anchor::kCentre, {160, 0}, small}, UiIcon::Home);

  // The demo runs the game by itself (for a shop window); kept small and quiet in the top bar.
  engine::Image* demoFace = Shape(scene, "DemoButton", bar, {anchor::kCentre, {0, 0}, {180, 70}},
                                  engine::Image::Shape::RoundedRect, palette::kGlass, 35);
  Text(scene, "Label", demoFace->Object(), {anchor::kCentre, {0, 0}, {170, 70}}, "DEMO", 34,
       {1, 1, 1, 0.75f});
  ui.demoButton = demoFace->Object()->AddComponent<engine::Button>();

  BuildBallChooser(scene, area, ui);
}

}  // namespace game_interface
