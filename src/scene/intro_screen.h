#pragma once
// The intro window: title, best score, sound switch, the big play button and the round
// leaderboard, share and rate buttons, with a quiet demo button at the bottom.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildIntroScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}
