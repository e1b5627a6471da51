#pragma once
// The authored game scene: builds every visual object of the playfield with its sizes, colours
// and look, and returns the objects that the game's components will be wired to.
//
// World layout: the playfield is 20 units wide and 32 high, centred on the origin in the plane
// z = 0; hoop and ball columns are integer x in −8 … 8. The game's pieces hang from the rules'
// frame, kept at the centre of the view (y = 0 there); the court's floor lies along the bottom
// edge of the view; clouds drift behind the playfield. The main camera is perspective (60°) at
// negative z looking along +z; the camera framing places it every frame and keeps the sky quad
// filling the view (the sky is drawn first and behind everything, though it lies in the playfield's
// plane).

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "src/scene/game_interface.h"
#include "src/scenery/my_color_pair.h"

class Clouds;
class GameLoop;
class MyCenterCamera;
namespace engine {
class Canvas;
}

namespace game_scene {

// Render and physics layers. The scene adds "Line" and "Backboard" to the physics world.
constexpr int kDefaultLayer = 0;
// 3D models drawn inside the interface (the ball chooser); the main camera leaves them out.
constexpr int kUiModelLayer = 5;

constexpr float kPlayfieldWidth = 20;
constexpr float kPlayfieldHeight = 32;
constexpr float kBallRadius = 1.0f;
constexpr float kBallMass = 1;
constexpr float kBallBounciness = 0.7f;
constexpr float kRimRadius = 1.85f;
// The backboard: a board behind the rim at 0°, beside it on the wall's side at ±89°.
constexpr float kBackboardWidth = 4.2f;
constexpr float kBackboardHeight = 3;
constexpr float kBackboardThickness = 0.25f;
constexpr float kBackboardLift = 1.3f;  // its centre above the rim
constexpr float kBackboardGap = 0.45f;  // between the rim's outside and the board's centre
// Local y of the court's surface in the rules' frame until the view places it.
constexpr float kCourtTop = -14.5f;
// How far under the floor's surface the court's trigger begins.
constexpr float kCourtTriggerDepth = 0.3f;
// The gem's place in the rules' frame.
constexpr engine::Vec3 kGemPlace{0, 9, 0};
constexpr float kWallHeight = 200;  // side walls: far taller than any throw
constexpr float kWallThickness = 2;
// How far beyond a visible edge a wall's centre stands: its inner face lies on the edge.
constexpr float kSideMargin = kWallThickness / 2;
// Gravity of every round: 9.8 × 5.
constexpr float kGravity = -49;

// Interface bands the playfield keeps clear of, in canvas units: the score and buttons above, the
// space over the banner below. The top bar's buttons reach 180 units below the safe area's top;
// the framing counts the unsafe inset at canvas scale, which on small phones falls short of its
// pixels by up to 24 units (moto-e), so the band adds 30.
constexpr float kCanvasEdgeTop = 210;
constexpr float kCanvasEdgeBottom = 150;

// A ball's two looks (children of the ball, filling it): one is shown at a time.
struct BallLooks {
  engine::GameObject* basketball = nullptr;
  engine::GameObject* simple = nullptr;  // painted by the ball option in use
};

struct GameScene {
  engine::GameObject* camera = nullptr;
  engine::Camera* mainCamera = nullptr;
  MyCenterCamera* framing = nullptr;         // on the camera's object
  engine::Canvas* canvas = nullptr;          // on the object named "Canvas"
  engine::GameObject* playfield = nullptr;   // unit object scaled to the playfield's size
  engine::GameObject* background = nullptr;  // the sky quad
  engine::MeshRenderer* backgroundRenderer = nullptr;
  // Kept at the view's centre: the parent of the hoop's home, the balls, court, walls and gem.
  engine::GameObject* rulesFrame = nullptr;
  engine::GameObject* court = nullptr;         // its surface at its origin
  engine::GameObject* courtTrigger = nullptr;  // the volume a missed ball lands in
  engine::GameObject* hoopAnchor = nullptr;    // parent of the hoop: the rules' frame
  engine::GameObject* hoop = nullptr;          // the assembly the round set-up moves and turns
  engine::GameObject* rim = nullptr;
  engine::GameObject* backboard = nullptr;
  // The cloth, its drawing and the net's contact collider: contacts with the net name this
  // object, the one carrying the cloth.
  engine::GameObject* net = nullptr;
  engine::GameObject* basketTrigger = nullptr;  // the volume under the rim the sensors pass
  engine::ParticleSystem* basketBurst = nullptr;
  // A swish's extras, on children of the hoop: the bigger shower and the flash over the rim.
  engine::ParticleSystem* swishBurst = nullptr;
  engine::ParticleSystem* hoopFlash = nullptr;
  std::vector<engine::GameObject*> balls;
  std::vector<BallLooks> ballLooks;  // per ball
  // Per ball: the sensor holder (a child of the ball) and its two trigger children.
  std::vector<engine::GameObject*> ballSensors;
  std::vector<engine::GameObject*> topSensors;
  std::vector<engine::GameObject*> bottomSensors;
  engine::GameObject* startBall = nullptr;   // the intro's resting ball
  engine::GameObject* introSwish = nullptr;  // shown with it: the flight of a bank shot
  BallLooks startBallLooks;
  engine::GameObject* lineTemplate = nullptr;  // the bar every stroke copies
  engine::ParticleSystem* lineBurst = nullptr;
  engine::GameObject* leftSide = nullptr;  // side walls, placed by the game every frame
  engine::GameObject* rightSide = nullptr;
  engine::GameObject* gem = nullptr;       // the trigger; the game's gem component goes here
  engine::GameObject* gemModel = nullptr;  // the visible, turning gem
  engine::ParticleSystem* gemBurst = nullptr;
  engine::GameObject* cloudGroup = nullptr;
  Clouds* cloudManager = nullptr;
  std::vector<engine::GameObject*> clouds;
  engine::GameObject* scenery = nullptr;  // colour shifter, quality settings
  GameLoop* gameLoop = nullptr;           // when the game is wired
  game_interface::GameInterface ui;
};

// The sky's colour pairs, in scene order.
const std::vector<MyColorPair>& SkyColorPairs();

struct Options {
  // The interface's windows on the canvas.
  bool buildInterface = true;
  // The game's components (GameLoop, balls, court, gem, lines, the record) wired to the objects.
  bool wireGame = true;
};

// Builds the scene's objects; call inside Scene::Load / App::LoadScene.
GameScene BuildGameScene(engine::Scene& scene, const Options& options = {});

}  // namespace game_scene
