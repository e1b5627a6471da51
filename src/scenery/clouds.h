#pragma once
// Clouds drifting sideways behind the playfield, each in its own lane at its own speed. A cloud
// that has left the screen on the side it is heading for comes back from the other side with a
// new speed, direction and lane. Clouds are moved by their rigid bodies; the per-frame work is
// one width query and one comparison per cloud.

#include <vector>

#include "engine/scene/component.h"
#include "src/scenery/my_random_positions.h"

namespace engine {
class Rigidbody;
}

class Cloud : public engine::Component {
 public:
  float Speed = 0;  // world units per second along x; negative moves left
  int MyDirection() const { return Speed < 0 ? -1 : 1; }
};

class Clouds : public engine::Component {
 public:
  // Set in the scene. The clouds are children of this object, which sits at the view's centre.
  std::vector<Cloud*> myClouds;
  int mySpeed = 0;        // top cloud speed, world units per second
  float myMargin = 0;     // how far beyond a side edge a cloud travels, and reappears
  float myTopMargin = 0;  // kept free above the highest lane and below the lowest
  MyRandomPositions* myRandomPositions = nullptr;

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  void MySetCloud(Cloud* cloud, bool randomX);
  void MyChangeCloud(Cloud* cloud, float edge);
  void MyPause(bool paused);
  float MyRandomCloudSpeed();
  float MyRandomX();
  float MyRandomY(Cloud* cloud);
  float MyScreenWidth();
  float MyScreenHeight();

  // The speed rule from its two draws: right when v exceeds 0.5, else left, at f × mySpeed.
  static float CloudSpeed(float v, float f, int topSpeed) {
    return v > 0.5f ? f * float(topSpeed) : f * float(-topSpeed);
  }

 private:
  static void SetVelocity(Cloud* cloud, float speed);
};
