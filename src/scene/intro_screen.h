#pragma once
// The intro window: title, best score, sound switch, the big play button and the round
// leaderboard, share and rate buttons, with a quiet demo button at the bottom.

#include "src/scene/game_interface.h"

namespace game_interface {
// Top of the link buttons' row over the banner's band, canvas units above the safe area's bottom.
inline constexpr float kIntroLinksTop = 150 + 10 + 110;
void BuildIntroScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
