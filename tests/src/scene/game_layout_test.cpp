// The game's layout on every phone profile, at both ends of the supported shapes and in the
// desktop's default window: the top bar stays inside the band the framing reserves above the
// playfield, the intro's controls and title keep apart, its buttons stay above the court, the ball
// chooser keeps clear of them all and shows whole, readable pages; the picture of the resting ball
// on its bar keeps clear of the hoop's board and of the controls; the end window is a score card
// with its buttons clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/app.h"
#include "engine/render/device_profile.h"
#include "engine/render/mesh_renderer.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/scene/game_scene.h"
#include "src/screen/my_center_camera.h"
#include "src/screen/supported_shapes.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_player_manager.h"
#include "src/ui/my_score_card.h"

namespace {
using engine::Vec2;
using engine::Vec3;

struct Box {
  std::string name;
  float left, bottom, right, top;  // screen pixels
};

Box BoxOf(const std::string& name, const engine::GameObject* o) {
  const auto c = o->GetComponent<engine::RectTransform>()->ScreenCorners();
  Box b{name, c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

// The screen box of points of an object (its own space), as the main camera shows them.
Box WorldBoxOf(const std::string& name, const engine::GameObject& o,
               const std::vector<Vec3>& points, const engine::Camera& camera) {
  Box b{name, 1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec3& p : points) {
    const Vec3 at = camera.WorldToScreenPoint(o.GetTransform().TransformPoint(p));
    b.left = std::min(b.left, at.x);
    b.right = std::max(b.right, at.x);
    b.bottom = std::min(b.bottom, at.y);
    b.top = std::max(b.top, at.y);
  }
  return b;
}
// The corners of the unit box the ball, bar and board meshes fill.
std::vector<Vec3> UnitCorners() {
  std::vector<Vec3> corners;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
  return corners;
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct Shape {
  std::string name;
  engine::DeviceProfile screen;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (const engine::DeviceProfile& d : engine::DeviceProfiles()) shapes.push_back({d.name, d});
  // The ends of what a desktop window may show: narrower or wider windows are letterboxed.
  engine::DeviceProfile narrowest{"narrowest", "", 900, int(900 / screen_shapes::kNarrowest), 400};
  engine::DeviceProfile widest{"widest", "", 1200, int(1200 / screen_shapes::kWidest), 160};
  shapes.push_back({"narrowest window", narrowest});
  shapes.push_back({"widest window", widest});
  // The desktop's default window, the smallest screen the game is usually seen on.
  shapes.push_back({"default window", {"default", "", 540, 960, 160}});
  return shapes;
}

// The game's scene on a fresh record, laid out on the shape's screen and run for some frames.
void OpenOn(const Shape& shape, engine::App& app, game_scene::GameScene& g, int frames) {
  MySavedData::ResetForTesting();
  GameLoop::ResetForTesting();
  MyCenterCamera::ResetForTesting();
  shape.screen.ApplyTo(app.GetScreen());
  app.LoadScene([&](engine::Scene& s) { g = game_scene::BuildGameScene(s); });
  for (int i = 0; i < frames; ++i) app.Step(1.0f / 60);
}

TEST(GameLayoutTest, TopBarInsideItsBandAndIntroControlsApartOnEveryShape) {
  for (const Shape& shape : Shapes()) {
    engine::App app;
    game_scene::GameScene g;
    OpenOn(shape, app, g, 30);  // the intro slides in
    const game_interface::GameInterface& ui = g.ui;

    const std::vector<Box> topBar = {BoxOf("sound", ui.soundButton->Object()),
                                     BoxOf("demo", ui.demoButton->Object()),
                                     BoxOf("gems", ui.gemsText->Object()->Parent())};
    const float playfieldTop =
        g.mainCamera->WorldToScreenPoint({0, game_scene::kPlayfieldHeight / 2, 0}).y;
    for (const Box& b : topBar)
      EXPECT_GE(b.bottom, playfieldTop - 0.5f) << shape.name << ": " << b.name << " over the field";

    std::vector<Box> controls = topBar;
    controls.push_back(BoxOf("title", ui.titleText->Object()));
    controls.push_back(BoxOf("best", ui.bestScoreText->Object()));
    controls.push_back(BoxOf("play", ui.playButton->Object()));
    for (const engine::Button* b : {ui.leaderboardButton, ui.shareButton, ui.rateButton})
      controls.push_back(BoxOf(b->Object()->Name(), b->Object()));
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i], controls[j]))
            << shape.name << ": " << controls[i].name << " and " << controls[j].name;

    const float court = g.mainCamera->WorldToScreenPoint(g.court->GetTransform().Position()).y;
    for (size_t i = 4; i < controls.size(); ++i)
      EXPECT_GT(controls[i].bottom, court) << shape.name << ": " << controls[i].name << " on court";

    // The ball chooser in the sky over the resting ball, scaled to its room, and the link buttons
    // at the bottom: apart from everything, clear of the banner's band and of the resting ball.
    const engine::GameObject* links = ui.webButton->Object()->Parent();
    const std::vector<Box> more = {BoxOf("chooser", ui.chooser.carousel->Object()->Parent()),
                                   BoxOf("links", links)};
    const float band = 150 * g.canvas->ScaleFactor();
    for (const Box& b : more) {
      EXPECT_GE(b.bottom, band) << shape.name << ": " << b.name << " in the banner's band";
      for (const Box& other : controls)
        EXPECT_FALSE(Overlap(b, other)) << shape.name << ": " << b.name << " and " << other.name;
    }
    EXPECT_FALSE(Overlap(more[0], more[1])) << shape.name << ": chooser and links";
    const Vec3 ballTop =
        g.startBall->GetTransform().Position() + Vec3(0, game_scene::kBallRadius, 0);
    EXPECT_GT(more[0].bottom, g.mainCamera->WorldToScreenPoint(ballTop).y)
        << shape.name << ": the chooser covers the resting ball";

    // The intro's picture: the resting ball on its bar stands clear of the backboard, and with
    // the dotted flight shown beside it keeps to the band between the chooser and play.
    ASSERT_TRUE(g.introSwish && g.introSwish->ActiveInHierarchy()) << shape.name;
    const auto* dots = g.introSwish->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(dots && dots->mesh && !dots->mesh->vertices.empty()) << shape.name;
    std::vector<Vec3> dotCorners;
    for (const engine::Vertex& v : dots->mesh->vertices) dotCorners.push_back(v.position);
    const engine::Camera& camera = *g.mainCamera;
    const Box board = WorldBoxOf("backboard", *g.backboard, UnitCorners(), camera);
    const std::vector<Box> picture = {
        WorldBoxOf("resting ball", *g.startBall, UnitCorners(), camera),
        WorldBoxOf("its bar", *g.lineTemplate, UnitCorners(), camera),
        WorldBoxOf("flight", *g.introSwish, dotCorners, camera)};
    for (size_t i = 0; i < 2; ++i)
      EXPECT_FALSE(Overlap(picture[i], board)) << shape.name << ": " << picture[i].name;
    for (const Box& b : picture) {
      EXPECT_FALSE(Overlap(b, more[0])) << shape.name << ": " << b.name << " under the chooser";
      for (const Box& other : controls)
        EXPECT_FALSE(Overlap(b, other)) << shape.name << ": " << b.name << " and " << other.name;
    }
  }
}

// Pixels on the screen per canvas unit of an element, with every scale above it.
float PixelsPerUnit(const engine::GameObject* o) {
  const auto* rect = o->GetComponent<engine::RectTransform>();
  const Box b = BoxOf("", o);
  return rect->Rect().size.x > 0 ? (b.right - b.left) / rect->Rect().size.x : 0;
}

// The ball chooser resting on its first page and on one in the middle: every page it draws (the
// centred one and its neighbours) lies wholly inside the screen, its name and price at least 14
// pixels high; the pages beyond are not drawn at all.
TEST(GameLayoutTest, ChooserDrawsWholePagesWithReadableTextOnEveryShape) {
  for (const Shape& shape : Shapes()) {
    engine::App app;
    game_scene::GameScene g;
    OpenOn(shape, app, g, 30);
    const game_interface::BallChooser& c = g.ui.chooser;
    for (const int centred : {0, 4}) {
      c.carousel->MyMoveTo(centred);
      for (int i = 0; i < 3; ++i) app.Step(1.0f / 60);
      const std::string where = shape.name + ", page " + std::to_string(centred) + " centred";
      int drawn = 0;
      for (const auto& handle : c.manager->myBallChoices) {
        const MyBallChoice* page = handle.Get();
        ASSERT_NE(page, nullptr);
        const bool neighbour = std::abs(page->myNum - centred) <= 1;
        const float alpha = engine::FadeGroup::EffectiveAlpha(page->myTextDescription->Object());
        if (!neighbour) {
          EXPECT_EQ(alpha, 0) << where << ": page " << page->myNum << " is drawn";
          continue;
        }
        ++drawn;
        EXPECT_GT(alpha, 0.99f) << where << ": page " << page->myNum << " is faded";
        for (const engine::Label* label : {page->myTextDescription, page->myTextCost}) {
          if (!label->Object()->ActiveInHierarchy()) continue;
          const Box b = BoxOf(label->Object()->Name(), label->Object());
          const float px = label->fontSize * PixelsPerUnit(label->Object());
          EXPECT_GE(px, 14) << where << ": page " << page->myNum << "'s " << b.name;
          EXPECT_GE(b.left, 0) << where << ": page " << page->myNum << "'s " << b.name;
          EXPECT_LE(b.right, float(shape.screen.width))
              << where << ": page " << page->myNum << "'s " << b.name;
        }
      }
      EXPECT_EQ(drawn, centred == 0 ? 2 : 3) << where;
    }
  }
}

// The end window as a score card on every shape, with and without a new best: the score in large
// figures beside the best, the new best ribbon when it applies, and the title, numbers, ribbon and
// buttons all on the screen and clear of each other.
TEST(GameLayoutTest, EndWindowIsAScoreCardWithItsButtonsClearOnEveryShape) {
  struct Case {
    int best, score;
    std::string scoreShown, bestShown;
    bool newBest;
  };
  for (const Case& c : {Case{97, 12, "12", "97", false}, Case{97, 128, "128", "128", true}}) {
    for (const Shape& shape : Shapes()) {
      engine::App app;
      game_scene::GameScene g;
      OpenOn(shape, app, g, 1);
      MySavedData::Instance()->BestScore = c.best;
      auto loop = GameLoop::Instance();
      loop->myGameState = GameLoop::MyGameState::Playing;
      loop->myScore = c.score;
      loop->MyEndGame();
      for (int i = 0; i < 40; ++i) app.Step(1.0f / 60);  // the card slides in
      const std::string where = shape.name + (c.newBest ? ", new best" : "");
      const game_interface::GameInterface& ui = g.ui;

      const auto* card = ui.playAgainButton->Object()->Parent()->GetComponent<MyScoreCard>();
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->myScore->text, c.scoreShown) << where;
      EXPECT_EQ(card->myBest->text, c.bestShown) << where;
      EXPECT_EQ(ui.highScore->ActiveInHierarchy(), c.newBest) << where;
      const Box score = BoxOf("score", card->myScore->Object());
      const Box best = BoxOf("best", card->myBest->Object());
      EXPECT_LT(score.right, best.left + 0.5f) << where << ": the best is not beside the score";
      EXPECT_TRUE(score.bottom < best.top && best.bottom < score.top) << where;
      EXPECT_GT(card->myScore->fontSize * PixelsPerUnit(card->myScore->Object()),
                1.2f * card->myBest->fontSize * PixelsPerUnit(card->myBest->Object()))
          << where << ": the score is not the large number";

      std::vector<Box> parts = {BoxOf("title", ui.modalEnd->myTitle->Object()),
                                score,
                                best,
                                BoxOf("play again", ui.playAgainButton->Object()),
                                BoxOf("share", ui.endShareButton->Object()),
                                BoxOf("home", ui.homeButton->Object())};
      if (c.newBest) parts.push_back(BoxOf("new best", ui.highScore));
      for (size_t i = 0; i < parts.size(); ++i) {
        const Box& b = parts[i];
        EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= float(shape.screen.width) &&
                    b.top <= float(shape.screen.height))
            << where << ": " << b.name << " off the screen";
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(b, parts[j])) << where << ": " << b.name << " and " << parts[j].name;
      }
    }
  }
}

}  // namespace
