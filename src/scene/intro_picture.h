#pragma once
// The intro's picture around the hoop at home: the resting ball on its bar to the hoop's left,
// and the decoration shown with it, the dotted flight of a bank shot off the bar into the hoop.
// It keeps to the band between the ball chooser above and the play button below.

#include "engine/scene/scene.h"

namespace game_scene {

struct IntroPicture {
  // The start ball's parent: the game rests the ball at (0, 2, 0) in it.
  engine::GameObject* stand = nullptr;
  // The dotted flight; hidden until the game shows it with the ball.
  engine::GameObject* swish = nullptr;
  // The point the ball chooser keeps above: the top of the picture.
  engine::GameObject* top = nullptr;
};

// Builds the picture's pieces under the rules' frame (the hoop's home is its origin).
IntroPicture BuildIntroPicture(engine::Scene& scene, engine::GameObject* rulesFrame);
// Lays the template bar under the resting ball, tilted to send it towards the hoop.
void PlaceRestingBar(engine::GameObject& bar);

}  // namespace game_scene
