#pragma once
// The half-transparent black backdrop behind a window. Fading in lists the owning window in
// MySavedData::ModalWindowsActive; a completed fade-out hides the picture and takes one entry out.

#include <vector>

#include "engine/canvas/image.h"
#include "engine/flow/tween.h"
#include "engine/scene/component.h"

class MyModal_BG : public engine::Component {
 public:
  engine::Image* myImage = nullptr;

  void MyFadeIn();
  void MyFadeOut();

  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Tween myTween;
  // Every fade-out not yet finished: a second close starts a second one, and a show must end
  // them all, or an older one would hide the backdrop of the shown window later.
  std::vector<engine::Tween> myFadeOuts;
};
