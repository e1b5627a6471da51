#pragma once
// A burst of confetti on the interface: pieces made with the scene fly out from the element's
// centre along fixed spokes, turn and fade, with optional words that pop up among them. Played
// again, it starts over; nothing is made while it plays.

#include <vector>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/component.h"

class MyUiBurst : public engine::Component {
 public:
  static constexpr float kSeconds = 0.9f;
  static constexpr float kLabelSeconds = 1.6f;

  // The pieces, children of this element at its centre; hidden until played.
  std::vector<engine::Graphic*> myPieces;
  // Words that pop up among the pieces, faded as a whole; hidden until played; may be none.
  engine::FadeGroup* myBanner = nullptr;
  float myDistance = 300;  // canvas units the farthest piece travels

  void MyPlay();
  bool IsPlaying() const { return playing_; }

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool playing_ = false;
};
