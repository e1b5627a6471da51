#include "src/lines/my_draw_a_line.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

void MyDrawALine::MyCreateLine(const std::vector<engine::Vec3>& points,
                               const engine::Color& color) {
  MyDestroyLine();
  // The line lives on a child with no offset of its own, so its points follow this object's
  // position, rotation and scale.
  engine::GameObject* holder = GetScene().CreateObject("Grid Lines", Object());
  holder->SetLayer(Object()->Layer());
  auto* line = holder->AddComponent<engine::ScreenLine>();
  line->lineName = "Grid Lines";
  line->widthPixels = 1;
  line->kind = engine::ScreenLine::Kind::Discrete;
  line->in3D = true;
  line->points = points;
  line->color = engine::Color32::From(color);
  myGridLines = engine::Handle<engine::ScreenLine>(line);
}

void MyDrawALine::MyDestroyLine() {
  if (engine::ScreenLine* line = myGridLines.Get()) GetScene().Destroy(line->Object());
  myGridLines = {};
}

void MyDrawALine::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myGridLines);
}
