#pragma once
// Draws thin straight segments in one colour through the screen-space line renderer, attached to
// its own object: a drawing aid for grids and guide lines. No collider, no input.

#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/render/screen_line.h"
#include "engine/scene/component.h"

class MyDrawALine : public engine::Component {
 public:
  // The current line, or none.
  engine::Handle<engine::ScreenLine> myGridLines;

  // points: local space of this object; pairs 0–1, 2–3... are the segments.
  void MyCreateLine(const std::vector<engine::Vec3>& points, const engine::Color& color);
  void MyDestroyLine();

  void RemapReferences(const engine::CloneMap& map) override;
};
