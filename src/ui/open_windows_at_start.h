#pragma once
// Opens the first screen before the first frame: shows some windows and closes the others, so
// their pieces start where they belong. Stands in for the game flow's own intro until that runs
// the windows itself.

#include <vector>

#include "engine/scene/component.h"

class MyModal;

class OpenWindowsAtStart : public engine::Component {
 public:
  std::vector<MyModal*> show;
  std::vector<MyModal*> close;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;
};
