#include "src/ui/my_ui_animations.h"

#include "engine/scene/game_object.h"

std::vector<MyUIAnimate*> MyUIAnimations::MyAnimations() {
  if (!collected_) {
    myAnimations = Object()->GetComponentsInChildren<MyUIAnimate>(true);
    collected_ = true;
  }
  return myAnimations;
}

void MyUIAnimations::MyAnimateIn() {
  for (MyUIAnimate* a : MyAnimations()) a->MyAnimateIn();
}

void MyUIAnimations::MyAnimateOut() {
  for (MyUIAnimate* a : MyAnimations()) a->MyAnimateOut();
}

void MyUIAnimations::MyMoveOut() {
  for (MyUIAnimate* a : MyAnimations()) a->MyMoveOut();
}
