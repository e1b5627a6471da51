#pragma once
// The game's components on the scene's objects, and every reference and value the scene gives
// them: what an editor's inspector would hold. The buttons' bindings live here too.

#include "src/scene/game_scene.h"

namespace game_scene {
void WireGame(engine::Scene& scene, GameScene& g);
}  // namespace game_scene
