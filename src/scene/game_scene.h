#pragma once
// The authored game scene: builds every visual object of the playfield with its sizes, colours
// and look, and returns the objects that the game's components will be wired to.
//
// World layout: the playfield is 20 units wide and 32 high, centred on the origin in the plane
// z = 0; hoop and ball columns are integer x in −8 … 8. The court's floor lies along the bottom
// edge; clouds drift behind the playfield, and the sky fills the view far behind everything.
// The main camera is perspective (60°) at negative z looking along +z.

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "src/scene/game_interface.h"
#include "src/scenery/my_color_pair.h"

namespace game_scene {

// Render layers.
constexpr int kDefaultLayer = 0;
// 3D models drawn inside the interface (the ball chooser); the main camera leaves them out.
constexpr int kUiModelLayer = 5;

constexpr float kPlayfieldWidth = 20;
constexpr float kPlayfieldHeight = 32;
constexpr float kBallRadius = 1.0f;
constexpr float kRimRadius = 1.55f;
constexpr float kCourtTop = -14.5f;  // y of the floor's surface

struct GameScene {
  engine::GameObject* camera = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::GameObject* playfield = nullptr;   // unit object scaled to the playfield's size
  engine::GameObject* background = nullptr;  // the sky quad
  engine::MeshRenderer* backgroundRenderer = nullptr;
  engine::GameObject* court = nullptr;
  engine::GameObject* hoopAnchor = nullptr;  // parent of the hoop: the hoop's home in the sky
  engine::GameObject* hoop = nullptr;        // the assembly the round set-up moves and turns
  engine::GameObject* rim = nullptr;
  engine::GameObject* backboard = nullptr;
  engine::GameObject* net = nullptr;
  engine::GameObject* basketTrigger = nullptr;  // empty: where the hoop's trigger volume goes
  engine::ParticleSystem* basketBurst = nullptr;
  std::vector<engine::GameObject*> balls;
  engine::GameObject* gem = nullptr;
  engine::ParticleSystem* gemBurst = nullptr;
  engine::GameObject* cloudGroup = nullptr;
  std::vector<engine::GameObject*> clouds;
  engine::GameObject* scenery = nullptr;  // colour shifter, quality settings
  game_interface::GameInterface ui;
};

// The sky's colour pairs, in scene order.
const std::vector<MyColorPair>& SkyColorPairs();

// Places the main camera so the whole playfield shows on the current screen (the camera framing
// component refines this every frame once it is in the scene).
void FrameCamera(engine::Camera& camera, const engine::GameObject& playfield);

struct Options {
  // The interface's windows on the canvas.
  bool buildInterface = true;
};

// Builds the scene's objects; call inside Scene::Load / App::LoadScene.
GameScene BuildGameScene(engine::Scene& scene, const Options& options = {});

}  // namespace game_scene
