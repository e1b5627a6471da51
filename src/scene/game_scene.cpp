#include "src/scene/game_scene.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "src/game/game_loop.h"
#include "src/looks/bursts.h"
#include "src/looks/materials.h"
#include "src/looks/shapes.h"
#include "src/scene/game_wiring.h"
#include "src/scene/intro_picture.h"
#include "src/scene/net_cloth_mesh.h"
#include "src/scene/net_shape.h"
#include "src/scene/services_scene.h"
#include "src/scenery/clouds.h"
#include "src/scenery/my_color_shifter.h"
#include "src/scenery/my_quality_settings.h"
#include "src/scenery/my_random_positions.h"
#include "src/scenery/my_spin.h"
#include "src/screen/my_center_camera.h"
#include "src/screen/my_screen_size.h"
#include "src/screen/my_view_centre.h"
#include "src/screen/my_view_floor.h"
#include "src/ui/my_stay_above.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vec3;

namespace game_scene {
namespace {

GameObject* Visual(engine::Scene& scene, const char* name, GameObject* parent,
                   std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material,
                   Vec3 position, Vec3 scale = {1, 1, 1}, Vec3 euler = {0, 0, 0}) {
  GameObject* o = scene.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(position);
  o->GetTransform().SetLocalScale(scale);
  o->GetTransform().SetLocalEulerAngles(euler);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// A ball's two looks as children that fill it: the basketball, and a plain ball that the ball
// options paint. The game shows one of them; the basketball first.
BallLooks AddBallLooks(engine::Scene& scene, GameObject* ball) {
  BallLooks looks;
  looks.basketball =
      Visual(scene, "Look_Basketball", ball, Mesh::Sphere(), looks::Basketball(), {0, 0, 0});
  looks.simple =
      Visual(scene, "Look_Simple", ball, Mesh::Sphere(), looks::Painted({1, 1, 1, 1}), {0, 0, 0});
  looks.simple->SetActive(false);
  return looks;
}

template <class C>
C* Solid(GameObject* o, Vec3 center = {0, 0, 0}) {
  C* c = o->AddComponent<C>();
  c->SetCenter(center);
  return c;
}

template <class C>
C* Trigger(GameObject* o, Vec3 center = {0, 0, 0}) {
  C* c = Solid<C>(o, center);
  c->SetTrigger(true);
  return c;
}

engine::BoxCollider* Box(GameObject* o, Vec3 size, Vec3 center = {0, 0, 0}, bool trigger = false) {
  auto* b =
      trigger ? Trigger<engine::BoxCollider>(o, center) : Solid<engine::BoxCollider>(o, center);
  b->SetSize(size);
  return b;
}

MyColorPair Pair(MyColorPair::MyType type, Color top, Color bottom) {
  MyColorPair p;
  p.myType = type;
  p.myTopColor = top;
  p.myBottomColor = bottom;
  return p;
}

}  // namespace

const std::vector<MyColorPair>& SkyColorPairs() {
  using T = MyColorPair::MyType;
  static const std::vector<MyColorPair> pairs = {
      Pair(T::Gradient, {0.20f, 0.47f, 0.86f}, {0.62f, 0.84f, 0.98f}),  // clear day
      Pair(T::Gradient, {0.36f, 0.27f, 0.66f}, {0.98f, 0.62f, 0.52f}),  // sunset
      Pair(T::Gradient, {0.07f, 0.52f, 0.62f}, {0.60f, 0.92f, 0.80f}),  // lagoon
      Pair(T::Gradient, {0.93f, 0.44f, 0.36f}, {0.99f, 0.82f, 0.55f}),  // peach
      Pair(T::Gradient, {0.12f, 0.16f, 0.38f}, {0.42f, 0.42f, 0.75f}),  // dusk
  };
  return pairs;
}

GameScene BuildGameScene(engine::Scene& scene, const Options& options) {
  GameScene g;

  int backboardLayer = kDefaultLayer, lineLayer = kDefaultLayer;
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene)) {
    lineLayer = world->Layers().Add("Line");
    backboardLayer = world->Layers().Add("Backboard");
    world->SetGravity({0, kGravity, 0});
  }

  // Camera.
  g.camera = scene.CreateObject("Main Camera");
  g.mainCamera = g.camera->AddComponent<engine::Camera>();
  g.mainCamera->fieldOfView = 60;
  g.mainCamera->nearClip = 1;
  g.mainCamera->farClip = 400;
  g.mainCamera->clearColor = {0.45f, 0.68f, 0.93f, 1};
  g.mainCamera->cullingMask = ~(1u << kUiModelLayer);

  // The view's size at an object's depth, as the game reads it. The clouds measure the main
  // camera the same way on their own, so they keep working when a reloaded scene has retired
  // this singleton.
  g.camera->AddComponent<MyScreenSize>()->myCamera = g.mainCamera;

  g.playfield = scene.CreateObject("Playfield");
  g.playfield->GetTransform().SetLocalScale({kPlayfieldWidth, kPlayfieldHeight, 1});

  // Sky: a unit quad kept filling the view far behind everything.
  const MyColorPair& firstSky = SkyColorPairs().front();
  g.background = Visual(scene, "Background", nullptr, Mesh::Quad(),
                        looks::Sky(firstSky.myTopColor, firstSky.myBottomColor), {0, 0, 0});
  g.backgroundRenderer = g.background->GetComponent<MeshRenderer>();

  // The interface's canvas: scaled to the screen against a 1080 × 1920 portrait, halfway between
  // keeping its width and its height. The interface's windows go below it.
  g.canvas = scene.CreateObject("Canvas")->AddComponent<engine::Canvas>();
  g.canvas->SetReferenceResolution({1080, 1920});
  g.canvas->SetMatchWidthOrHeight(0.5f);

  // Framing: every frame the playfield fits between the interface's bands (the score and
  // buttons above, the banner's room below) and the sky fills the view.
  auto* framing = g.camera->AddComponent<MyCenterCamera>();
  framing->myCamera = g.mainCamera;
  framing->myObjectToCenter = g.playfield;
  framing->myBackground = g.background;
  framing->myCanvas = g.canvas;
  framing->myCanvasEdge_Top = kCanvasEdgeTop;
  framing->myCanvasEdge_Bottom = kCanvasEdgeBottom;
  g.framing = framing;

  // Clouds drift in lanes behind the playfield, each moved by its own body, and come back from
  // the other side once off screen.
  g.cloudGroup = scene.CreateObject("Clouds");
  g.cloudGroup->GetTransform().SetLocalPosition({0, 0, 14});
  auto* lanes = g.cloudGroup->AddComponent<MyRandomPositions>();
  lanes->NumPositions = 7;  // two spare, so a cloud rarely returns in the lane it left
  g.cloudManager = g.cloudGroup->AddComponent<Clouds>();
  g.cloudManager->mySpeed = 2;
  g.cloudManager->myMargin = 6;     // wider than half the biggest cloud
  g.cloudManager->myTopMargin = 4;  // keeps the top and bottom clouds whole
  g.cloudManager->myRandomPositions = lanes;
  // Flat sprites: soft edges, and a fraction of the cost of puffed-up meshes.
  const float cloudSizes[] = {5.5f, 4.5f, 3.5f, 5.0f, 4.0f};
  // One picture for all of them (mirrored on every other cloud), so they draw back to back
  // without a change of material.
  const auto cloudLook = looks::CloudSprite(11);
  for (int i = 0; i < 5; ++i) {
    const float s = cloudSizes[i] * 1.8f;
    GameObject* c = Visual(scene, "Cloud", g.cloudGroup, Mesh::Quad(), cloudLook,
                           {0, 0, float(i % 3)}, {i % 2 ? -s : s, s * 0.5f, 1});
    g.cloudManager->myClouds.push_back(c->AddComponent<Cloud>());
    c->AddComponent<MyRandomPosition>();
    auto* body = c->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY |
                         engine::kFreezePositionZ);
    g.clouds.push_back(c);
  }

  // The rules' frame: y = 0 at the centre of the view, whatever the bands do to the camera. The
  // hoop, the balls, the court, the walls and the gem hang from it.
  g.rulesFrame = scene.CreateObject("Rules Frame");
  g.rulesFrame->AddComponent<MyViewCentre>()->myCamera = g.mainCamera;

  // Court: a wooden floor along the bottom of the view, a painted line, a darker base. Balls are
  // thrown from just above it and land on it.
  g.court = scene.CreateObject("Court", g.rulesFrame);
  g.court->GetTransform().SetLocalPosition({0, kCourtTop, 0});
  auto* floor = g.court->AddComponent<MyViewFloor>();
  floor->myCamera = g.mainCamera;
  floor->myFarthestHoop = {8, 4, 0};
  floor->myLift = kBallRadius;
  // The floor runs well back from the ball's plane, so the court shows above a banner at the
  // bottom of the screen too.
  Visual(scene, "Floor", g.court, Mesh::Box(), looks::CourtFloor(), {0, -0.3f, 5}, {90, 0.6f, 14});
  Visual(scene, "Court Line", g.court, Mesh::Box(), looks::Painted({0.97f, 0.95f, 0.9f}, 0.1f),
         {0, 0.005f, -0.9f}, {90, 0.02f, 0.18f});
  // Deep enough to reach below the view's bottom edge on every screen.
  Visual(scene, "Court Base", g.court, Mesh::Box(), looks::CourtEdge(), {0, -6.6f, 5},
         {90, 12, 14});
  // The volume a ball lands in: its top a little under the floor's surface, so a ball resting on
  // the floor before its throw is outside it and a falling one is seen touching the floor first.
  // Deep enough that no ball steps over it (60 units/s × 0.02 s is 1.2 units a step).
  g.courtTrigger = scene.CreateObject("Court Trigger", g.court);
  g.courtTrigger->GetTransform().SetLocalPosition({0, -kCourtTriggerDepth - 4, 0});
  Box(g.courtTrigger, {kWallHeight, 8, 10}, {0, 0, 0}, true);

  // Side walls: the game keeps them just outside the view's edges; until then, outside the
  // playfield's.
  const float wallX = kPlayfieldWidth / 2 + kSideMargin;
  g.leftSide = scene.CreateObject("Left Side", g.rulesFrame);
  g.leftSide->GetTransform().SetLocalPosition({-wallX, 0, 0});
  Box(g.leftSide, {kWallThickness, kWallHeight, 10});
  g.rightSide = scene.CreateObject("Right Side", g.rulesFrame);
  g.rightSide->GetTransform().SetLocalPosition({wallX, 0, 0});
  Box(g.rightSide, {kWallThickness, kWallHeight, 10});

  // Hoop assembly, its pivot at the rim's centre on the column grid: rim (opening up), net below,
  // backboard behind. Turned about the vertical, the backboard swings out to the side: at ±89° it
  // stands beside the rim on the wall's side (the game negates the angle on the left), a board to
  // bank off; at 0° it is square behind the rim, out of the ball's plane, and gives no help.
  g.hoopAnchor = g.rulesFrame;
  g.hoop = scene.CreateObject("Hoop", g.hoopAnchor);
  g.rim = Visual(scene, "Rim", g.hoop, Mesh::MakeTorus(kRimRadius, 0.13f, 48, 12), looks::Rim(),
                 {0, 0, 0});
  Solid<engine::CompoundCollider>(g.rim)->AddRing(kRimRadius, 0.13f, 16);
  // The net: a cloth tube pinned under the rim, drawn from its swinging nodes. Its object also
  // carries the net's contact, a thin ring just inside the net's top: a ball brushing the rim's
  // inside touches it, a clean swish passes it.
  g.net = Visual(scene, "Net", g.hoop, nullptr, looks::Net(), {0, -0.02f, 0});
  g.net->AddComponent<engine::Cloth>()->SetShape(NetTube(kRimRadius));
  g.net->AddComponent<NetClothMesh>();
  Solid<engine::CompoundCollider>(g.net, {0, -0.3f, 0})->AddRing(kRimRadius - 0.2f, 0.05f, 16);
  g.backboard = Visual(scene, "Backboard", g.hoop, Mesh::Box(), looks::Backboard(),
                       {0, kBackboardLift, kRimRadius + kBackboardGap},
                       {kBackboardWidth, kBackboardHeight, kBackboardThickness});
  g.backboard->SetLayer(backboardLayer);
  Box(g.backboard, {1, 1, 1});
  Visual(scene, "Bracket", g.hoop, Mesh::Box(), looks::BackboardFrame(),
         {0, -0.05f, kRimRadius + kBackboardGap * 0.5f}, {0.4f, 0.2f, kBackboardGap + 0.2f});
  g.basketTrigger = scene.CreateObject("Basket Trigger", g.hoop);
  // Under the rim, narrower than its opening, and deep enough that a falling ball's sensors
  // cannot step over it.
  g.basketTrigger->GetTransform().SetLocalPosition({0, -0.9f, 0});
  Box(g.basketTrigger, {1.6f, 1.2f, 1.6f}, {0, 0, 0}, true);
  // The basket burst lives on the assembly itself.
  g.basketBurst = g.hoop->AddComponent<engine::ParticleSystem>(looks::BasketBurst());
  g.basketBurst->seed = 3;
  // A swish's extras, each on a child so the assembly's own effect stays the basket burst; the
  // flash glows just over the rim's centre.
  GameObject* swishFx = scene.CreateObject("Swish Burst", g.hoop);
  g.swishBurst = swishFx->AddComponent<engine::ParticleSystem>(looks::SwishBurst());
  g.swishBurst->seed = 9;
  GameObject* flashFx = scene.CreateObject("Hoop Flash", g.hoop);
  flashFx->GetTransform().SetLocalPosition({0, 0.3f, 0});
  g.hoopFlash = flashFx->AddComponent<engine::ParticleSystem>(looks::HoopFlash());
  g.hoopFlash->seed = 11;

  // The ball in play: thrown from the court, in the plane z = 0, spinning freely.
  GameObject* ball = scene.CreateObject("Basketball", g.rulesFrame);
  ball->GetTransform().SetLocalPosition({4, kCourtTop + kBallRadius, 0});
  ball->GetTransform().SetLocalScale({kBallRadius * 2, kBallRadius * 2, kBallRadius * 2});
  ball->GetTransform().SetLocalEulerAngles({15, 40, 10});
  g.ballLooks.push_back(AddBallLooks(scene, ball));
  // Mass 1 and no drag: one physics step of the throw's force gives 0.9 of the speed that would
  // carry it the full view high, so it tops out at 0.81 of the view above its start, high in the
  // view on every screen.
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(kBallMass);
  body->SetDrag(0);
  body->SetUseGravity(false);
  body->SetConstraints(engine::kFreezePositionZ);
  auto* ballShape = Solid<engine::SphereCollider>(ball);  // radius 0.5 × the ball's scale
  engine::PhysicsMaterial bouncy;
  bouncy.bounciness = kBallBounciness;
  bouncy.friction = 0.3f;
  bouncy.bounceCombine = engine::PhysicsCombine::Maximum;
  ballShape->SetMaterial(bouncy);
  // The basket sensors, two levels below the ball, half a radius above and below its centre.
  // Local units: the ball's scale doubles them.
  GameObject* sensors = scene.CreateObject("Sensors", ball);
  GameObject* top = scene.CreateObject("Top Sensor", sensors);
  top->GetTransform().SetLocalPosition({0, 0.25f, 0});
  Trigger<engine::SphereCollider>(top)->SetRadius(0.15f);
  GameObject* bottom = scene.CreateObject("Bottom Sensor", sensors);
  bottom->GetTransform().SetLocalPosition({0, -0.25f, 0});
  Trigger<engine::SphereCollider>(bottom)->SetRadius(0.15f);
  g.balls.push_back(ball);
  g.ballSensors.push_back(sensors);
  g.topSensors.push_back(top);
  g.bottomSensors.push_back(bottom);

  // The start ball of the intro: the same look, resting on the template line beside the hoop and
  // spinning in place. It never flies, so it has a body (for the spin) and no collider.
  const IntroPicture intro = BuildIntroPicture(scene, g.rulesFrame);
  g.introSwish = intro.swish;
  g.startBall = scene.CreateObject("Start Ball", intro.stand);
  g.startBall->GetTransform().SetLocalPosition({0, 2, 0});
  g.startBall->GetTransform().SetLocalScale({kBallRadius * 2, kBallRadius * 2, kBallRadius * 2});
  g.startBallLooks = AddBallLooks(scene, g.startBall);
  auto* startBody = g.startBall->AddComponent<engine::Rigidbody>();
  startBody->SetUseGravity(false);
  startBody->SetAngularDrag(0);
  startBody->SetConstraints(engine::kFreezePosition);
  g.startBall->SetActive(false);  // the game shows it on the intro

  // The template bar every stroke copies: 1 unit long along its local z, a solid box on the
  // layer "Line" as bouncy as the ball, and the chips it breaks into. Shown by the game as the
  // resting line under the start ball.
  g.lineTemplate = Visual(scene, "Line", g.rulesFrame, Mesh::Box(), looks::LineBar(), {0, 0, 0});
  PlaceRestingBar(*g.lineTemplate);
  g.lineTemplate->SetLayer(lineLayer);
  g.lineTemplate->SetActive(false);
  auto* barShape = Box(g.lineTemplate, {1, 1, 1});
  engine::PhysicsMaterial barMaterial;
  barMaterial.bounciness = kBallBounciness;
  barMaterial.friction = 0.3f;
  barShape->SetMaterial(barMaterial);
  GameObject* chips = scene.CreateObject("Line Burst", g.lineTemplate);
  g.lineBurst = chips->AddComponent<engine::ParticleSystem>(looks::LineBreakBurst());
  g.lineBurst->seed = 7;

  // The gem floats high over the middle of the court, where a ball sent across towards the hoop
  // passes, turning slowly.
  g.gem = scene.CreateObject("Gem", g.rulesFrame);
  g.gem->GetTransform().SetLocalPosition(kGemPlace);
  Trigger<engine::SphereCollider>(g.gem)->SetRadius(1.1f);
  g.gemModel = Visual(scene, "Gem Model", g.gem, looks::MakeGem(8), looks::Gem(), {0, 0, 0},
                      {2, 2, 2}, {-18, 0, 0});
  auto* spin = g.gemModel->AddComponent<MySpin>();
  spin->mySpinY = true;
  spin->rpm = 20;
  GameObject* gemFx = scene.CreateObject("Gem Burst", g.gem);
  g.gemBurst = gemFx->AddComponent<engine::ParticleSystem>(looks::GemBurst());
  g.gemBurst->seed = 5;
  // Scenery: the sky's colours and the fixed quality settings.
  g.scenery = scene.CreateObject("Scenery");
  auto* shifter = g.scenery->AddComponent<MyColorShifter>();
  shifter->Renderer = g.backgroundRenderer;
  for (const MyColorPair& p : SkyColorPairs()) shifter->ColorPairs.push_back(&p);
  g.scenery->AddComponent<MyQualitySettings>();
  // The game loop comes before the interface, whose windows read it when they set themselves up.
  if (options.wireGame) g.gameLoop = scene.CreateObject("GameLoop")->AddComponent<GameLoop>();
  if (options.buildInterface)
    g.ui = game_interface::BuildGameInterface(scene, {.openIntro = !options.wireGame});
  // The ball chooser sits in the sky over the resting ball, clear of its top.
  if (MyStayAbove* above = g.ui.chooser.placement) {
    above->myTarget = intro.top;
    above->myWorldRise = kBallRadius;
    above->myGap = 20;
    above->myCamera = g.mainCamera;
  }
  services_scene::BuildServices(scene, g.ui);
  if (options.wireGame) WireGame(scene, g);

  return g;
}

}  // namespace game_scene
