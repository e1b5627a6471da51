#pragma once
// The game's interface on the scene's canvas: the intro window, the in-game window, the end
// window and the rating window (each a MyModal), the gem counter that stays on screen, and the
// backdrop template the darkening windows clone, and the first game's instruction overlay. The
// pointers are what the game flow is wired to (src/scene/game_wiring.cpp binds the buttons).

#include <array>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/scene.h"
#include "src/ui/my_modal.h"

class MyButtonUnlock;
class MyBallChoice;
class MyHandPath;
class MyHorizontalScrollSnap;
class MyPlayerManager;
class MyStayAbove;
class MyUiBurst;
namespace engine {
class FadeGroup;
class LayerView;
class ScrollView;
}  // namespace engine

namespace game_interface {

// The ball chooser in the intro window.
struct BallChooser {
  MyPlayerManager* manager = nullptr;  // its six slots are the game controller's to fill
  MyHorizontalScrollSnap* carousel = nullptr;
  engine::ScrollView* scrollView = nullptr;
  MyBallChoice* pageTemplate = nullptr;  // inactive once the manager has set up
  MyButtonUnlock* unlock = nullptr;      // both buttons are named "UnlockButton"
  engine::LayerView* models = nullptr;
  MyStayAbove* placement = nullptr;  // keeps the chooser over the resting ball
  MyUiBurst* unlockBurst = nullptr;  // confetti and "UNLOCKED!" over the centred page
};

// One "+1" / "+2" of the feedback layer: faded as a whole, its text over its shadow.
struct PointPopup {
  engine::FadeGroup* group = nullptr;
  engine::Label* text = nullptr;
  engine::Label* shadow = nullptr;
};

// How far the instruction hand sweeps either side of the middle of its stroke, canvas units (a
// bar about 6 world units long), and how long one sweep takes.
constexpr float kHandRange = 150;
constexpr float kHandSpeed = 1.2f;

struct GameInterface {
  engine::Canvas* canvas = nullptr;
  engine::GameObject* backdropTemplate = nullptr;  // root carries MyModal_BG; inactive
  std::vector<MyModal*> modals;                    // every window, in drawing order

  // Intro window.
  MyModal* modalIntro = nullptr;
  engine::Label* titleText = nullptr;
  engine::Label* bestScoreText = nullptr;  // "BEST n"
  engine::Button* soundButton = nullptr;
  engine::Image* soundIcon = nullptr;  // the picture that switches between the two sprites
  engine::Sprite soundOn, soundOff;
  engine::Button* playButton = nullptr;
  engine::Button* leaderboardButton = nullptr;
  engine::Button* shareButton = nullptr;
  engine::Button* rateButton = nullptr;
  engine::Button* facebookButton = nullptr;
  engine::Button* twitterButton = nullptr;
  engine::Button* webButton = nullptr;
  engine::Button* demoButton = nullptr;
  BallChooser chooser;

  // Always on screen, top right.
  engine::Label* gemsText = nullptr;
  engine::GameObject* gemCounter = nullptr;  // the counter's pill: pulses as a gem lands
  engine::RectTransform* gemIcon = nullptr;  // where a collected gem flies to

  // Over the playfield and the in-game window, under the end window: what a basket or a gem
  // shows beyond the rules. Its children are anchored at its lower left.
  engine::RectTransform* feedbackLayer = nullptr;
  std::array<PointPopup, 3> pointPopups{};
  engine::Image* gemFlyer = nullptr;

  // In-game window.
  MyModal* modalPlaying = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Label* swooshText = nullptr;  // disabled until the first swish

  // The first game's instruction overlay over the playfield, and its sweeping hand.
  engine::GameObject* instructions = nullptr;
  engine::Image* instructionsHand = nullptr;
  MyHandPath* instructionsPath = nullptr;  // lays the hand's sweep over the chosen stroke

  // Demo mode's overlay: a screen-wide play button and its breathing hint; inactive.
  engine::GameObject* demoOverlay = nullptr;
  engine::Button* demoPlayButton = nullptr;
  engine::Label* demoHint = nullptr;

  // End window.
  MyModal* modalEnd = nullptr;
  engine::Label* summaryScoreText = nullptr;  // "Score\nn\n\nBest\nn"
  engine::GameObject* highScore = nullptr;    // the new-best ribbon; inactive
  engine::Button* playAgainButton = nullptr;  // the game closes the window as it starts
  engine::Button* endShareButton = nullptr;
  engine::Button* homeButton = nullptr;  // back to the intro; also closes the window

  // Rating window.
  MyModal* modalRequestRating = nullptr;
  engine::Button* rateYesButton = nullptr;  // its yes button; also closes the window
  engine::Button* rateLaterButton = nullptr;
};

struct Options {
  // Opens the intro window (and closes the others) before the first frame, until the game flow
  // opens its windows itself.
  bool openIntro = true;
};

// Builds the interface; call inside Scene::Load. Uses the canvas on the object named "Canvas"
// when there is one, or makes it (1080 × 1920 reference, halfway between width and height). The
// windows take their backdrop template from GameLoop, made here when the scene has none yet.
GameInterface BuildGameInterface(engine::Scene& scene, const Options& options = {});

}  // namespace game_interface
