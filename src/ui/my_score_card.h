#pragma once
// The end window's score card: the game writes its summary ("Score\n7\n\nBest\n12") into one
// label, and the card shows the two numbers in labels of their own, the score large and the best
// beside it. The summary label itself is not drawn. A number too long for its label's box at the
// label's own size is drawn smaller.

#include <string>
#include <string_view>

#include "engine/canvas/label.h"
#include "engine/scene/component.h"

class MyScoreCard : public engine::Component {
 public:
  engine::Label* mySummary = nullptr;
  engine::Label* myScore = nullptr;
  engine::Label* myBest = nullptr;

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Show(engine::Label* label, float& fullSize, std::string_view number);

  std::string shown_;                   // the summary last split, so a steady frame only compares
  float scoreSize_ = 0, bestSize_ = 0;  // the labels' sizes as built
};
