#pragma once
// The intro window: title, best score, sound switch, the big play button and the round
// leaderboard, share and rate buttons, with a quiet demo button at the bottom.

#include "src/scene/game_interface.h"

namespace game_interface {
// The link buttons keep this far (canvas units) above the safe area's bottom: clear of the band
// the banner takes.
inline constexpr float kIntroLinksBottom = 150 + 10;
void BuildIntroScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
