#pragma once
// Shows a chooser page only while it is the centred one or a neighbour: from one page width away
// it fades out, and half a page width further it is gone, before it could reach the screen's
// edge. Follows the page's own measure of its distance (after the page's upkeep).

#include "engine/canvas/fade_group.h"
#include "engine/scene/component.h"

class MyBallChoice;

class MyPageFade : public engine::Component {
 public:
  MyBallChoice* myPage = nullptr;
  engine::FadeGroup* myFade = nullptr;

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;
};
