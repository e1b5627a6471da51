#pragma once
// The game's central controller, reached as GameLoop::Instance(): the game state, the score, the
// rounds, the instruction overlay and demo mode, and the references to the playfield's objects.
// The scene fills the references; the operations are split by subject over game_loop.cpp (states,
// scoring, contacts, labels), round_setup.cpp (laying out a round, launching its balls) and
// instructions.cpp (the first-game overlay, demo mode).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/flow/routine.h"
#include "engine/flow/tween.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "src/core/my_singleton.h"

class Clouds;
class DrawLine2D;
class MyBasketball;
class MyColorShifter;
class MyDemoDriver;
class MyGem;
class MyHandPath;
class MyModal;
class MyCustomOption;
class MyFeedback;
class MyPlayerManager;

// One round as it was laid out: what a replay or a script checks against the layout rules.
struct MyRoundRecord {
  int score = 0;  // myScore when the round was set up
  bool left = false;
  int hoopColumn = 0;
  int hoopHeight = 0;
  float hoopAngle = 0;
  std::vector<int> ballColumns;    // the candidate columns, before any was taken
  std::vector<int> thrownColumns;  // the columns the balls were launched from, once launched
  bool gem = false;                // the gem was offered
};

class GameLoop : public MySingleton<GameLoop> {
 public:
  enum class MyGameState : int32_t { Intro = 0, Playing = 1, End = 2, Demo = 3 };
  enum class MyInstructionsState : int32_t { NotShowing = 0, Showing = 1 };

  MyGem* myGem = nullptr;
  MyGameState myGameState = MyGameState::Intro;
  MyInstructionsState myInstructionsState = MyInstructionsState::NotShowing;
  // The ball-option manager: receives the six answers below when this controller is created.
  MyPlayerManager* myCustomOptions_Ball = nullptr;
  // Poses a still scene for a store screenshot instead of starting a game.
  bool myTakeScreenshot = false;
  // The two looks of the ball in play: exactly one is shown after each change of option.
  engine::GameObject* myBallOption_Simple = nullptr;
  engine::GameObject* myBallOption_Basketball = nullptr;
  // The same pair on the intro's resting ball, changed along with it so a choice shows at once.
  engine::GameObject* myStartBallOption_Simple = nullptr;
  engine::GameObject* myStartBallOption_Basketball = nullptr;
  engine::GameObject* myIntroSwish = nullptr;
  engine::GameObject* myRim = nullptr;
  engine::GameObject* myBasket = nullptr;
  engine::GameObject* myCameraTarget = nullptr;
  // The hoop assembly: slid and turned each round; its particle effect is the basket burst.
  engine::GameObject* myEntireBasket = nullptr;
  engine::GameObject* myGround = nullptr;
  engine::GameObject* myLeftSide = nullptr;
  engine::GameObject* myRightSide = nullptr;
  engine::Button* myDemoButton = nullptr;
  // What demo mode plays: rounds with lines of its own, and its hint.
  MyDemoDriver* myDemoDriver = nullptr;
  std::vector<Clouds*> myClouds;
  MyColorShifter* myColorShifter = nullptr;
  // The object carrying the net's cloth: a contact with it plays the net sound.
  engine::GameObject* myNet = nullptr;
  // The start ball: rests and spins on the intro screen, never launched.
  MyBasketball* myBasketball = nullptr;
  // The balls in play; element 0 is the one the instruction overlay watches.
  std::vector<MyBasketball*> myBasketballs;
  engine::GameObject* myInstructions = nullptr;
  engine::Image* myInstructionsHand = nullptr;
  // Lays the hand's sweep over a stroke that would bounce the held ball into the hoop.
  MyHandPath* myInstructionsPath = nullptr;
  std::vector<MyModal*> myModals;
  engine::GameObject* myHighScore = nullptr;  // the new-best marker of the end window
  engine::Label* mySummaryScoreText = nullptr;
  engine::Label* myGemsText = nullptr;
  engine::Sprite mySound_On;
  engine::Sprite mySound_Off;
  engine::Button* myButton_SoundOnOff = nullptr;
  // The picture of the sound button that shows one of the two sprites.
  engine::Image* mySoundImage = nullptr;
  // The template of a window's darkening backdrop: its root carries MyModal_BG.
  engine::GameObject* myPrefab_ModalBG = nullptr;
  MyModal* myModal_Intro = nullptr;
  MyModal* myModal_Playing = nullptr;
  MyModal* myModal_End = nullptr;
  MyModal* myModal_RequestRating = nullptr;
  engine::Label* mySwooshText = nullptr;
  engine::Label* myScoreText = nullptr;
  // The label on the intro screen with the best score; not in the rules, but a player expects it.
  engine::Label* myBestScoreText = nullptr;
  // What the player sees and hears of a basket, a gem, a miss and an unlock beyond the rules.
  MyFeedback* myFeedback = nullptr;
  int myScore = 0;
  // Gravity multiplier: world gravity is (0, −9.8 × mySpeed, 0).
  float mySpeed = 0;
  // The view's size in world units at the hoop's distance, refreshed every frame.
  float myScreenHeight = 0;
  float myScreenWidth = 0;
  DrawLine2D* myDrawLine2D = nullptr;
  int myNumLinesDrawn = 0;
  // How far beyond a visible edge each side wall's centre stands, world units.
  float mySideMargin = 0;
  engine::Camera* myCamera = nullptr;
  engine::Canvas* myCanvas = nullptr;
  // The hand sweeps from −myHandRange to +myHandRange canvas units in myHandSpeed seconds.
  float myHandRange = 0;
  float myHandSpeed = 0;
  float myDemoTimer = 0;
  int myNumColliderHits = 0;
  engine::Tween myAnimateHandTween;
  std::vector<int> myBasketPositionsX;
  int myBasketX = 0;
  std::vector<int> myBallPositionsX;
  int myNumBalls = 0;
  std::vector<MyBasketball*> myBallsMade;
  bool myLastBasketOnLeft = false;

  // The last rounds set up, in order, and how many came before them: a long session keeps a
  // window, so its memory does not grow with every round.
  static constexpr size_t kKeptRounds = 100;
  std::deque<MyRoundRecord> myRounds;
  long myRoundsDropped = 0;

  // States, scoring and contacts.
  void MyRestore();
  void MyStartIntro();
  void MyPlayGame();
  void MyEndGame();
  void MyMadeBasket(MyBasketball* ball);
  void MyHitCourt(MyBasketball* basketBall);
  void MyHitBackboard(MyBasketball* ball);
  void MyHitRim(MyBasketball* ball);
  void MyHitLine(engine::GameObject* lineCollider);
  void MyHitGem();
  void MyUpdateScoreText();
  void MyUpdateGemsText();
  void MyUpdateSoundButton();
  void MyButtonAction_SoundOnOff();
  void MyShowStartBall(bool show);
  void MyShareScore();
  void MyLog(const std::string& message);
  void MySwipeAction();

  // Rounds.
  void MyThrowBasketBalls();
  static std::vector<int> MyCreatePossiblePositions(int min, int max);
  // Takes a random element out of the list and returns it; the list must not be empty.
  static int MyRandomPosition(std::vector<int>& possiblePositions);
  engine::Routine MyThrowBall(MyBasketball* ball, int positionX, float forceX, float delay);
  engine::Routine MyDropBall(MyBasketball* ball, int positionX, float forceX, float delay);
  void MyRandomBall();

  // The ball options' answers (ball_options.cpp).
  engine::GameObject* MyDelegate_PlayerManager_Object(MyPlayerManager& manager,
                                                      const MyCustomOption& option);
  bool MyDelegate_PlayerManager_CanUnlockOption(MyPlayerManager& manager,
                                                const MyCustomOption& option);
  void MyDelegate_PlayerManager_DidUnlockOption(MyPlayerManager* manager,
                                                const MyCustomOption& option);
  // The manager may be none: MyRandomBall calls this directly.
  void MyDelegate_PlayerManager_DidChangeOption(MyPlayerManager* manager,
                                                const MyCustomOption& option);
  void MyDelegate_PlayerManager_FailedUnlockOption();
  std::vector<std::string>& MyDelegate_PlayerManager_UnlockedOptions(MyPlayerManager& manager);

  // Instructions and demo.
  void MyAnimateInstructions();
  bool MyCanDrawLine();
  void MyDidStartToDrawALine();
  void MyDidDrawLine();
  void MyStartDemo();
  void MyDemo();

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Seconds the hoop takes to slide to a round's place, and back home when the game ends.
  static constexpr float kHoopSlideSeconds = 0.35f;
  // What the hoop's slide reads when it arrives: how this round's balls are launched.
  struct LaunchRecord {
    bool drop = false;
    float forceX = 0;
  };
  void MyLaunchBalls(const LaunchRecord& record);
  // Hands the six answers to the ball-option manager's slots.
  void MyHookUpBallOptions();
  void MyInstructionsTrigger();
  // Shows the hand sweeping a stroke that would score for this held ball.
  void MyAimInstructions(MyBasketball& ball);
};
