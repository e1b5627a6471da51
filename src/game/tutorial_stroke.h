#pragma once
// Where the first game's overlay shows its stroke: a line under the held ball that bounces it,
// once released, down into the hoop. A point-mass estimate: the ball falls from rest, the bar
// turns its speed across the bar round and takes some of it along the bar's normal away, and
// the ball then flies under gravity alone.

#include "engine/math/math.h"

struct MyTutorialBounce {
  float gravity = 0;       // downward acceleration, world units per second²
  float ballRadius = 0;    // world units
  float barHalfWidth = 0;  // half the bar's thickness, world units
  float bounciness = 0;    // share of the speed along the bar's normal that the bounce gives back
};

struct MyTutorialStroke {
  engine::Vec2 centre{0};  // where the ball meets the bar: the middle of the stroke
  float degrees = 0;       // the bar's slope, rising to the right when positive
  // The estimate's worst miss over the stroke's near neighbours, world units from the hoop's
  // centre (a flat fall adds to it); large when no bar sends the ball down through the hoop.
  float miss = 0;
};

// ball: the held ball's centre; hoop: the rim's centre (both in the plane z = 0).
MyTutorialStroke MyChooseTutorialStroke(engine::Vec2 ball, engine::Vec2 hoop,
                                        const MyTutorialBounce& bounce);
