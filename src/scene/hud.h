#pragma once
// What shows while playing: the gem counter (on screen all the time) and the in-game window with
// the running score and the swish announcement.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildGemCounter(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
void BuildPlayingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
