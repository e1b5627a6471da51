#pragma once
// Demo mode's overlay: a catch over the whole screen, so a tap anywhere reaches the play control
// and no control under it, and the hint that says so.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildDemoOverlay(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
