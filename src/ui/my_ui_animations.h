#pragma once
// Shows, hides or hides at once every animated element below a group root. The elements are
// collected on first use (inactive ones too) and kept: elements added later are not picked up.

#include <vector>

#include "engine/scene/component.h"
#include "src/ui/my_ui_animate.h"

class MyUIAnimations : public engine::Component {
 public:
  std::vector<MyUIAnimate*> MyAnimations();
  void MyAnimateIn();
  void MyAnimateOut();
  void MyMoveOut();

  MyUIAnimations() = default;
  // A copy collects the elements of its own hierarchy.
  MyUIAnimations(const MyUIAnimations& other) : Component(other) {}

 private:
  std::vector<MyUIAnimate*> myAnimations;
  bool collected_ = false;
};
