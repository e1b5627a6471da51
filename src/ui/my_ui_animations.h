#pragma once
// Shows, hides or hides at once every animated element below a group root. The elements are
// collected on first use (inactive ones too) and kept: elements added later are not picked up, and
// elements destroyed since are skipped.

#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "src/ui/my_ui_animate.h"

class MyUIAnimations : public engine::Component {
 public:
  // The collected elements that still exist.
  std::vector<MyUIAnimate*> MyAnimations();
  void MyAnimateIn();
  void MyAnimateOut();
  void MyMoveOut();

  MyUIAnimations() = default;
  // A copy collects the elements of its own hierarchy.
  MyUIAnimations(const MyUIAnimations& other) : Component(other) {}

 private:
  std::vector<engine::Handle<MyUIAnimate>> myAnimations;
  bool collected_ = false;
};
