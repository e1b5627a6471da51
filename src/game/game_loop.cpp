/*
 * Runs the game's states and scoring. MyPlayGame zeroes the score, enters Playing and throws the
 * first round; MyMadeBasket then records each scoring ball in myBallsMade, and MyHitCourt uses
 * that list, together with the ball's own flag, to wait, throw again or end the game. Update
 * refreshes labels, walls and overlay every frame outside demo mode. Scene references are mostly
 * tested before use, so a scene may leave many of them empty.
 */
#include "src/game/game_loop.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/canvas/ui_tweens.h"
#include "engine/flow/invoker.h"
#include "engine/render/particle_system.h"
#include "engine/scene/clone_map.h"
#include "src/core/my_saved_data.h"
#include "src/core/saturating_count.h"
#include "src/game/contact_rules.h"
#include "src/game/my_basketball.h"
#include "src/game/my_demo_driver.h"
#include "src/game/my_feedback.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"
#include "src/scenery/clouds.h"
#include "src/scenery/my_color_shifter.h"
#include "src/screen/my_screen_size.h"
#include "src/services/my_social.h"
#include "src/services/my_sounds.h"
#include "src/ui/my_hand_path.h"
#include "src/ui/my_modal.h"
#include "src/ui/my_player_manager.h"

namespace {
constexpr float kSwooshFadeSeconds = 2;

engine::ParticleSystem* BasketBurst(engine::GameObject* hoop) {
  return hoop ? hoop->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void GameLoop::OnCreate() {
  if (engine::ParticleSystem* burst = BasketBurst(myEntireBasket)) burst->Stop(true);
  for (MyModal* modal : myModals)
    if (modal) modal->Object()->SetActive(true);
  if (myCanvas) {
    // Every control clicks, besides its own action.
    for (engine::Button* button : myCanvas->Object()->GetComponentsInChildren<engine::Button>(true))
      button->onClick.AddListener([] { MySounds::Instance()->MyPlayButtonClick(); });
  }
  MyHookUpBallOptions();
  myBallsMade.clear();
}

void GameLoop::Start() {
  if (mySwooshText) mySwooshText->SetEnabled(false);
  myCamera = engine::Camera::Main();
  if (myCanvas) myCanvas->SetEnabled(true);
}

// A reference field added to the class needs a line here too, or a cloned controller keeps
// pointing at the source's object. myBallsMade is not remapped; OnCreate empties it.
void GameLoop::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myGem);
  map.Remap(myCustomOptions_Ball);
  map.Remap(myBallOption_Simple);
  map.Remap(myBallOption_Basketball);
  map.Remap(myStartBallOption_Simple);
  map.Remap(myStartBallOption_Basketball);
  map.Remap(myIntroSwish);
  map.Remap(myRim);
  map.Remap(myBasket);
  map.Remap(myCameraTarget);
  map.Remap(myEntireBasket);
  map.Remap(myGround);
  map.Remap(myLeftSide);
  map.Remap(myRightSide);
  map.Remap(myDemoButton);
  map.Remap(myDemoDriver);
  map.Remap(myClouds);
  map.Remap(myColorShifter);
  map.Remap(myNet);
  map.Remap(myBasketball);
  map.Remap(myBasketballs);
  map.Remap(myInstructions);
  map.Remap(myInstructionsHand);
  map.Remap(myInstructionsPath);
  map.Remap(myModals);
  map.Remap(myHighScore);
  map.Remap(mySummaryScoreText);
  map.Remap(myGemsText);
  map.Remap(myButton_SoundOnOff);
  map.Remap(mySoundImage);
  map.Remap(myPrefab_ModalBG);
  map.Remap(myModal_Intro);
  map.Remap(myModal_Playing);
  map.Remap(myModal_End);
  map.Remap(myModal_RequestRating);
  map.Remap(mySwooshText);
  map.Remap(myScoreText);
  map.Remap(myBestScoreText);
  map.Remap(myFeedback);
  map.Remap(myDrawLine2D);
  map.Remap(myCamera);
  map.Remap(myCanvas);
}

void GameLoop::Update() {
  // Demo mode keeps none of the upkeep: only the demo itself runs.
  if (myGameState == MyGameState::Demo) {
    MyDemo();
    return;
  }
  MyUpdateSoundButton();
  MyUpdateGemsText();
  // The state decides visibility on each of these frames, so a SetActive on the overlay elsewhere
  // lasts only until the next one.
  if (myInstructions)
    myInstructions->SetActive(myInstructionsState == MyInstructionsState::Showing);
  auto screen = MyScreenSize::Instance();
  myScreenWidth = screen->MyScreenWidth(myEntireBasket);
  myScreenHeight = screen->MyScreenHeight(myEntireBasket);
  // The walls follow the visible width: a width of 6 and a margin of 1 put their centres at -4 and
  // 4.
  if (myLeftSide)
    myLeftSide->GetTransform().SetLocalPosition({-0.5f * myScreenWidth - mySideMargin, 0, 0});
  if (myRightSide)
    myRightSide->GetTransform().SetLocalPosition({0.5f * myScreenWidth + mySideMargin, 0, 0});
  MyInstructionsTrigger();
}

void GameLoop::MyRestore() {
  MyStartIntro();
}

void GameLoop::MyStartIntro() {
  if (myGem) myGem->MyEnable(false);
  MyShowStartBall(true);
  if (myBasketball) myBasketball->MyAddRandomSpin();
  if (myBestScoreText)
    myBestScoreText->text = "BEST " + std::to_string(MySavedData::Instance()->BestScore);
  if (myModal_Intro) myModal_Intro->MyShowModal();
  if (myModal_End) myModal_End->MyClose();
  if (myModal_Playing) myModal_Playing->MyClose();
  MyAnimateInstructions();
  if (myInstructions) myInstructions->SetActive(true);
  MySavedData::Instance()->MyRequestRating(myModal_RequestRating);
}

// The intro swish and the line collider are switched even when there is no start ball. The ball is
// reset and placed whether it is being shown or hidden.
void GameLoop::MyShowStartBall(bool show) {
  if (myIntroSwish) myIntroSwish->SetActive(show);
  if (myDrawLine2D && myDrawLine2D->myLineCollider) myDrawLine2D->myLineCollider->SetActive(show);
  if (!myBasketball) return;
  myBasketball->MyReset();
  myBasketball->Object()->SetActive(show);
  myBasketball->GetTransform().SetLocalPosition({0, 2, 0});
}

// A press has three possible results: the screenshot pose, an advert, or a new game. The first two
// return before the score and the game state are touched.
void GameLoop::MyPlayGame() {
  if (myInstructions) myInstructions->SetActive(false);
  if (myTakeScreenshot) {
    if (myCanvas) myCanvas->SetEnabled(false);
    if (myDrawLine2D) {
      myDrawLine2D->MyResetColliders();
      if (myDrawLine2D->myLineCollider) myDrawLine2D->myLineCollider->SetActive(false);
    }
    if (myCamera) myCamera->GetTransform().SetLocalPosition({0, 0, -20});
    if (myBasketball) {
      myBasketball->MyStop();
      myBasketball->GetTransform().SetLocalPosition({0, 2, 0});
      myBasketball->GetTransform().SetLocalEulerAngles({45, 30, 0});
    }
    for (Clouds* clouds : myClouds)
      if (clouds) clouds->Object()->SetActive(false);
    return;
  }
  // An interstitial advert just put on screen takes this press; the next one starts the game. The
  // window the press came from stays up under the advert, so that next press has its button.
  if (MySavedData::Instance()->MyShowInterstitial()) return;
  // Has to come before myGameState is set to Playing below, since the test reads the old state.
  if (myGameState == MyGameState::Demo && myDemoDriver) myDemoDriver->MyEnd(*this);
  if (myDrawLine2D) myDrawLine2D->MyResetColliders();
  MyShowStartBall(false);
  // Zeroed before the throw, because a round's record keeps the score it was set up with.
  myScore = 0;
  MyUpdateScoreText();
  myGameState = MyGameState::Playing;
  MyThrowBasketBalls();
  if (myModal_Intro) myModal_Intro->MyClose();
  if (myModal_End) myModal_End->MyClose();
  if (myModal_Playing) myModal_Playing->MyShowModal();
}

void GameLoop::MyMadeBasket(MyBasketball* ball) {
  // The list doubles as a guard: a ball already in it scores nothing more, however often its
  // basket is reported.
  if (!ball || std::find(myBallsMade.begin(), myBallsMade.end(), ball) != myBallsMade.end()) return;
  MySounds::Instance()->MyPlayMakeBasket();
  if (engine::ParticleSystem* burst = BasketBurst(myEntireBasket)) burst->Play();
  int points = 1;
  if (ball->myIsSwish) {
    points = 2;
    if (mySwooshText) {
      engine::Label* label = mySwooshText;
      label->SetEnabled(true);
      // The label jumps to full alpha in zero seconds, and the callback then starts the two-second
      // fade. The lambda captures the local label pointer, not the controller.
      engine::TweenAlpha(*label, 1, 0,
                         [label] { engine::TweenAlpha(*label, 0, kSwooshFadeSeconds); });
    }
  }
  // A swish adds 2 and any other basket 1; the sum saturates instead of overflowing.
  myScore = SaturatingAdd(myScore, points);
  myBallsMade.push_back(ball);
  MyUpdateScoreText();
  if (myFeedback) myFeedback->MyOnBasket(points, ball->myIsSwish);
}

// Judges a landed ball. With two balls, a scored one that lands while the other has yet to score
// is only reset; a scored one that lands once both are in the list starts the next round. A ball
// that has not scored ends the game at once.
void GameLoop::MyHitCourt(MyBasketball* basketBall) {
  if (!basketBall) return;
  if (myGameState == MyGameState::Playing) {
    if (!basketBall->myMadeBasket)
      MyEndGame();
    else if (int(myBallsMade.size()) == myNumBalls)
      MyThrowBasketBalls();
  }
  // Done in every state, and only after the judgement above has read myMadeBasket.
  basketBall->MyReset();
}

void GameLoop::MyEndGame() {
  // Several balls may land unscored in one round. The first moves the state to End, so later ones
  // stop here and the score is reported once.
  if (myGameState != MyGameState::Playing) return;
  if (myDrawLine2D) myDrawLine2D->MyBreakApartColliders();
  myGameState = MyGameState::End;
  // Only a ball landing unscored ends a game: the miss is answered as the end window comes in.
  if (myFeedback) myFeedback->MyOnMiss();
  auto record = MySavedData::Instance();
  // Kept aside because BestScore may be overwritten before the marker is decided. With a best of
  // 10, a score of 12 stores 12 and shows the marker, while a score of 10 equals the best and
  // hides it.
  const int previousBest = record->BestScore;
  if (myModal_End) myModal_End->MyShowModal();
  if (myScore > previousBest) record->BestScore = myScore;
  // The best score goes to the leaderboard after every game, beaten or not.
  MySocial::Instance()->MyGameCenter_ReportScore("Best Score", float(record->BestScore));
  if (myHighScore) myHighScore->SetActive(myScore > previousBest);
  if (mySummaryScoreText)
    mySummaryScoreText->text =
        "Score\n" + std::to_string(myScore) + "\n\nBest\n" + std::to_string(record->BestScore);
  if (myEntireBasket) {
    engine::TweenLocalPosition(*myEntireBasket, {0, 0, 0}, kHoopSlideSeconds);
    engine::TweenLocalRotation(*myEntireBasket, {0, 0, 0}, kHoopSlideSeconds);
  }
}

// Counts hits, not balls, so one ball touching the line twice counts as two. With myNumBalls at 3,
// hits one and two leave the line whole, and from the third on each hit breaks the collider it
// touched.
void GameLoop::MyHitLine(engine::GameObject* lineCollider) {
  myNumColliderHits = SaturatingAdd(myNumColliderHits, 1);
  if (myNumColliderHits >= myNumBalls && myDrawLine2D)
    myDrawLine2D->MyBreakApartCollider(lineCollider);
}

// Without the flag, a later basket by this ball is worth one point instead of two, and
// MyMadeBasket leaves the swoosh label alone.
void GameLoop::MyHitBackboard(MyBasketball* ball) {
  if (ball) ball->myIsSwish = false;
}

void GameLoop::MyHitRim(MyBasketball* ball) {
  if (ball) ball->myIsSwish = false;
}

// Gives only the sound and the feedback; this method does not change the gem count itself.
void GameLoop::MyHitGem() {
  PlayContactSound(OutcomeOf(BallContact::Gem).sound);
  if (myFeedback && myGem) myFeedback->MyOnGem(myGem->GetTransform().Position());
}

void GameLoop::MyUpdateScoreText() {
  if (myScoreText) myScoreText->text = std::to_string(myScore);
}

void GameLoop::MyUpdateGemsText() {
  if (!myGemsText) return;
  // Written only when it changes: the label keeps its string, so a steady frame allocates nothing.
  const int gems = MySavedData::Instance()->Gems;
  // A 32-bit int prints as at most 11 characters, so 16 bytes hold it with its terminator and n is
  // the true length of the text.
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", gems);
  if (myGemsText->text != std::string_view(digits, size_t(n)))
    myGemsText->text.assign(digits, size_t(n));
}

void GameLoop::MyUpdateSoundButton() {
  engine::Image* picture = mySoundImage;
  // Without a picture of its own, the button's own image shows the state.
  if (!picture && myButton_SoundOnOff)
    picture = myButton_SoundOnOff->Object()->GetComponent<engine::Image>();
  if (!picture) return;
  picture->sprite = MySavedData::Instance()->SoundIsOn ? mySound_On : mySound_Off;
}

// Flips only the saved flag; the sprite follows when Update next calls MyUpdateSoundButton.
void GameLoop::MyButtonAction_SoundOnOff() {
  auto record = MySavedData::Instance();
  record->SoundIsOn = !record->SoundIsOn;
}

void GameLoop::MyShareScore() {
  MySocial::Instance()->MyShare_Score(myScore);
}

void GameLoop::MyLog(const std::string&) {}

void GameLoop::MySwipeAction() {}
