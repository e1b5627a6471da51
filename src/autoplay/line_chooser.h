#pragma once
// Chooses the line to draw for the ball as it flies now: candidate lines across the ball's path,
// ranked by a quick point-mass estimate of where the bounce sends the ball, then tried in order
// in the scratch court until one scores and still scores when drawn a little off.

#include "engine/math/math.h"
#include "src/autoplay/scratch_court.h"

namespace autoplay {

// A stroke as a finger draws it: down at from, dragged to to (world points in the plane z = 0).
struct Stroke {
  engine::Vec2 from{0}, to{0};
};

struct Plan {
  Stroke stroke;
  bool found = false;   // a trial scored; otherwise the best estimate, untried or missing
  bool robust = false;  // the neighbouring lines scored too
  int trials = 0;       // trials played in the scratch court
};

struct ChooserTiming {
  // Physics steps from now until the whole line stands (the stroke's frames and the frame the
  // drawer takes to fit it).
  int barFromStep = 0;
  // How long one trial may run, in physics steps.
  int maxSteps = 250;
  // Trials at most, so one throw never holds a frame for long (a few milliseconds each).
  int budget = 100;
};

Plan ChooseLine(ScratchCourt& court, const BallState& ball, const ChooserTiming& timing);

}  // namespace autoplay
