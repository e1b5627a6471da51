#pragma once
// Lays the instruction hand's sweep over the stroke the game shows for the held ball: the lane
// the hand slides along (its parent) is placed at the stroke's middle on screen and turned to
// its slope. The hand itself stays upright, its outline and shadow follow its place and fading,
// and an ink line grows from the sweep's start to the fingertip, so the stroke reads while the
// hand fades.

#include <vector>

#include "engine/canvas/image.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyHandPath : public engine::Component {
 public:
  // A copy of the hand's picture drawn with it: moved by offset (canvas units, on screen) and
  // as opaque as the hand times alpha.
  struct Follower {
    engine::Image* image = nullptr;
    engine::Vec2 offset{0};
    float alpha = 1;
  };

  engine::Camera* myCamera = nullptr;
  // The hand the sweep moves along this object's x axis; its pivot is the fingertip.
  engine::Image* myHand = nullptr;
  std::vector<Follower> myFollowers;
  // The ink from the sweep's start to the fingertip, with round ends: its pivot at its left
  // end, which lies half its height left of where the sweep starts.
  engine::Image* myInk = nullptr;

  // The stroke's middle in the world (the plane z = 0) and its slope, degrees anticlockwise.
  void MySetStroke(const engine::Vec3& middle, float degrees);
  bool MyHasStroke() const { return myHasStroke; }

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Place();
  void Follow();
  bool myHasStroke = false;
  engine::Vec3 myMiddle{0};
  float myDegrees = 0;
};
