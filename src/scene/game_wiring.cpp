#include "src/scene/game_wiring.h"

#include "src/core/my_saved_data.h"
#include "src/game/ball_rest_watch.h"
#include "src/game/basket_collider.h"
#include "src/game/basketball_collider.h"
#include "src/game/game_loop.h"
#include "src/game/hit_court.h"
#include "src/game/my_basketball.h"
#include "src/game/my_demo_driver.h"
#include "src/game/my_feedback.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"
#include "src/scenery/my_color_shifter.h"
#include "src/services/my_sounds.h"
#include "src/ui/my_hand_path.h"
#include "src/ui/open_windows_at_start.h"

namespace game_scene {
namespace {

MyBasketball* AddBall(engine::GameObject* ball, engine::GameObject* sensors,
                      engine::GameObject* top, engine::GameObject* bottom) {
  auto* b = ball->AddComponent<MyBasketball>();
  b->myColliders = sensors;
  b->myTopCollider = top ? top->GetComponent<engine::Collider>() : nullptr;
  b->myBottomCollider = bottom ? bottom->GetComponent<engine::Collider>() : nullptr;
  return b;
}

// A control's action as the scene binds it: through a handle, so a button that outlives the game
// loop does nothing rather than call into it.
template <class Action>
void Bind(engine::Button* button, GameLoop* loop, Action action) {
  if (!button) return;
  button->onClick.AddSceneListener([held = engine::Handle<GameLoop>(loop), action] {
    if (GameLoop* l = held.Get()) (l->*action)();
  });
}

}  // namespace

void WireGame(engine::Scene& scene, GameScene& g) {
  GameLoop* loop = g.gameLoop;

  for (size_t i = 0; i < g.balls.size(); ++i) {
    loop->myBasketballs.push_back(
        AddBall(g.balls[i], g.ballSensors[i], g.topSensors[i], g.bottomSensors[i]));
    g.balls[i]->AddComponent<BasketballCollider>();
    g.balls[i]->AddComponent<BallRestWatch>();
    // Out of play until a round throws it.
    g.balls[i]->SetActive(false);
  }
  loop->myBasketball = AddBall(g.startBall, nullptr, nullptr, nullptr);
  loop->myIntroSwish = g.introSwish;
  if (!g.ballLooks.empty()) {
    loop->myBallOption_Basketball = g.ballLooks[0].basketball;
    loop->myBallOption_Simple = g.ballLooks[0].simple;
  }
  loop->myStartBallOption_Basketball = g.startBallLooks.basketball;
  loop->myStartBallOption_Simple = g.startBallLooks.simple;
  g.basketTrigger->AddComponent<BasketCollider>();
  g.courtTrigger->AddComponent<HitCourt>();

  auto* gem = g.gem->AddComponent<MyGem>();
  gem->myGem = g.gemModel;
  gem->myParticleSystem = g.gemBurst;

  auto* lines = scene.CreateObject("Line Drawer")->AddComponent<DrawLine2D>();
  lines->myLineCollider = g.lineTemplate;
  lines->myCamera = g.mainCamera;

  loop->myGem = gem;
  loop->myRim = g.rim;
  loop->myBasket = g.basketTrigger;
  loop->myCameraTarget = g.playfield;
  loop->myEntireBasket = g.hoop;
  loop->myGround = g.court;
  loop->myLeftSide = g.leftSide;
  loop->myRightSide = g.rightSide;
  loop->myClouds = {g.cloudManager};
  loop->myColorShifter = g.scenery->GetComponent<MyColorShifter>();
  loop->myNet = g.net;
  loop->myDrawLine2D = lines;
  loop->mySideMargin = kSideMargin;
  loop->myCanvas = g.canvas;

  const game_interface::GameInterface& ui = g.ui;
  if (ui.canvas) {
    loop->myCustomOptions_Ball = ui.chooser.manager;
    loop->myDemoButton = ui.demoButton;
    loop->myInstructions = ui.instructions;
    loop->myInstructionsHand = ui.instructionsHand;
    loop->myInstructionsPath = ui.instructionsPath;
    if (ui.instructionsPath) ui.instructionsPath->myCamera = g.mainCamera;
    loop->myHandRange = game_interface::kHandRange;
    loop->myHandSpeed = game_interface::kHandSpeed;
    loop->myModals = ui.modals;
    loop->myHighScore = ui.highScore;
    loop->mySummaryScoreText = ui.summaryScoreText;
    loop->myGemsText = ui.gemsText;
    loop->mySound_On = ui.soundOn;
    loop->mySound_Off = ui.soundOff;
    loop->myButton_SoundOnOff = ui.soundButton;
    loop->mySoundImage = ui.soundIcon;
    loop->myModal_Intro = ui.modalIntro;
    loop->myModal_Playing = ui.modalPlaying;
    loop->myModal_End = ui.modalEnd;
    loop->myModal_RequestRating = ui.modalRequestRating;
    loop->mySwooshText = ui.swooshText;
    loop->myScoreText = ui.scoreText;
    loop->myBestScoreText = ui.bestScoreText;
    auto* demo = scene.CreateObject("Demo")->AddComponent<MyDemoDriver>();
    demo->myOverlay = ui.demoOverlay;
    demo->myHint = ui.demoHint;
    loop->myDemoDriver = demo;

    Bind(ui.playButton, loop, &GameLoop::MyPlayGame);
    Bind(ui.playAgainButton, loop, &GameLoop::MyPlayGame);
    Bind(ui.homeButton, loop, &GameLoop::MyRestore);
    Bind(ui.soundButton, loop, &GameLoop::MyButtonAction_SoundOnOff);
    Bind(ui.demoButton, loop, &GameLoop::MyStartDemo);
    // A tap anywhere in demo mode is a press of play: demo mode is left only by starting a game.
    Bind(ui.demoPlayButton, loop, &GameLoop::MyPlayGame);
    Bind(ui.shareButton, loop, &GameLoop::MyShareScore);
    Bind(ui.endShareButton, loop, &GameLoop::MyShareScore);

    // The game opens the intro and closes the in-game and end windows; the rating window starts
    // closed until its pacing asks for it.
    scene.CreateObject("CloseRatingAtStart")->AddComponent<OpenWindowsAtStart>()->close = {
        ui.modalRequestRating};
  }

  // Last of the late updaters but the record: the camera nudge lands after the framing and the
  // rules' frame have placed themselves.
  auto* feedback = scene.CreateObject("Feedback")->AddComponent<MyFeedback>();
  feedback->myCamera = g.mainCamera;
  feedback->myHoop = g.hoop;
  feedback->mySwishBurst = g.swishBurst;
  feedback->myHoopFlash = g.hoopFlash;
  if (ui.canvas) {
    feedback->myLayer = ui.feedbackLayer;
    feedback->myScoreText = ui.scoreText;
    for (size_t i = 0; i < ui.pointPopups.size() && i < feedback->myPointPopups.size(); ++i)
      feedback->myPointPopups[i] = {ui.pointPopups[i].group, ui.pointPopups[i].text,
                                    ui.pointPopups[i].shadow};
    feedback->myGemTarget = ui.gemIcon;
    feedback->myGemCounter = ui.gemCounter;
    feedback->myGemFlyer = ui.gemFlyer;
    feedback->myUnlockBurst = ui.chooser.unlockBurst;
  }
  loop->myFeedback = feedback;

  scene.CreateObject("Sounds")->AddComponent<MySounds>();
  // Last, so the record's start (which opens the intro) comes after every other component's.
  scene.CreateObject("SavedData")->AddComponent<MySavedData>();
}

}  // namespace game_scene
