#include "src/ui/my_ball_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_layers.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_player_manager.h"

std::string MyCaption(const std::string& name) {
  std::string caption = name;
  std::replace(caption.begin(), caption.end(), ' ', '\n');
  return caption;
}

void MyBallChoice::MySetup(engine::GameObject* optionObject,
                           std::shared_ptr<const MyCustomOption> option, int num) {
  if (myBall) GetScene().Destroy(myBall);
  myOption = std::move(option);
  myNum = num;
  myBall = optionObject;
  if (myBall) {
    myBall->SetActive(true);
    // Drawn by the interface's view of the "UI" layer, never by the game's camera.
    MyRecursiveSetLayer(myBall, engine::PhysicsLayers::kUI);
  }
  if (myTextCost) myTextCost->text = std::to_string(myOption ? myOption->MyCost() : 0);
  if (myTextDescription) myTextDescription->text = myOption ? MyCaption(myOption->MyName()) : "";
  if (myBall && myContainer) {
    myBall->SetParent(myContainer, false);
    myBall->GetTransform().SetLocalPosition({0, 0, 0});
  }
}

void MyBallChoice::MyRecursiveSetLayer(engine::GameObject* go, int layer) {
  if (go) go->SetLayerRecursively(layer);
}

float MyBallChoice::MyContentX() const {
  const engine::RectTransform* content =
      myHorizontalScrollSnap ? myHorizontalScrollSnap->myContent : nullptr;
  return content ? content->LocalPivotPosition().x : 0;
}

void MyBallChoice::MyMeasure() {
  MyMeasure(MyContentX());
}

void MyBallChoice::MyMeasure(float contentX) {
  const float x = (myRectTransform ? myRectTransform->AnchoredPosition().x : 0) + contentX;
  myDistanceFromCenter = std::abs(x);
  // A page of fixed size (its anchors at one point) is as wide as its size; only a stretched one
  // needs its parents' rectangles, which cost a walk up the hierarchy.
  float width = 0;
  if (myRectTransform)
    width = myRectTransform->AnchorMin().x == myRectTransform->AnchorMax().x
                ? myRectTransform->SizeDelta().x
                : myRectTransform->Rect().size.x;
  // A page without width is never "near": it stays at the small size.
  myPositionFromCenter = width > 0 ? myDistanceFromCenter / width : 1;
}

void MyBallChoice::Update() {
  MyMeasure();
  const float t = std::clamp(myPositionFromCenter, 0.0f, 1.0f);
  const float s = 1.2f + (0.8f - 1.2f) * t;
  GetTransform().SetLocalScale({s, s, s});
  const bool locked =
      myPlayerManager && myOption && !myPlayerManager->MyOptionIsUnlocked(*myOption);
  if (myLock) myLock->SetActive(locked);
  if (myTextCost) myTextCost->Object()->SetActive(locked);
}

void MyBallChoice::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myContainer);
  map.Remap(myBall);
  map.Remap(myLock);
  map.Remap(myBlock);
  map.Remap(myHorizontalScrollSnap);
  map.Remap(myTextCost);
  map.Remap(myTextDescription);
  map.Remap(myRectTransform);
  map.Remap(myPlayerManager);
}
