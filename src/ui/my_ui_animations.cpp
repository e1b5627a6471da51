/*
 * Passes each group call on to the elements found below this object, gathering them the first time
 * any call needs them.
 */
#include "src/ui/my_ui_animations.h"

#include "engine/scene/game_object.h"

std::vector<MyUIAnimate*> MyUIAnimations::MyAnimations() {
  // A separate flag, since an empty list may also mean a group without elements, which needn't be
  // searched again.
  if (!collected_) {
    for (MyUIAnimate* a : Object()->GetComponentsInChildren<MyUIAnimate>(true))
      myAnimations.emplace_back(a);
    collected_ = true;
  }
  std::vector<MyUIAnimate*> live;
  for (const auto& a : myAnimations)
    if (a) live.push_back(a.Get());
  return live;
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
