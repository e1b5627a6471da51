#pragma once
// Lanes for the clouds: MyRandomPositions hands out lane numbers 0 … NumPositions − 1 so that no
// two holders share one, and a holder that asks again never gets back the lane it just left while
// another is free. MyRandomPosition is the holder on each cloud.

#include <string>
#include <vector>

#include "engine/scene/component.h"

class MyRandomPosition : public engine::Component {
 public:
  int Position = 0;  // the lane held, once one was given
};

class MyRandomPositions : public engine::Component {
 public:
  int NumPositions = 0;  // set in the scene: at least 2, and at least the number of holders
  std::vector<MyRandomPosition*> UsedPositions;
  std::vector<int> PossiblePositions;  // free lanes, in the order they became free

  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // Gives the holder a new lane (releasing its old one) and returns the lane's coordinate, lanes
  // spread evenly from min (lane 0) to max (the last lane).
  float MySetRandomPosition(MyRandomPosition* position, float min, float max);
  // One debug-log line per free lane.
  void MyLogPostions(const std::string& description) const;
};
