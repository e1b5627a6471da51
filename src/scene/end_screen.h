#pragma once
// The two card windows over a darkened game: the end of a game ("Game Over", the score and the
// best side by side, the new best ribbon, play again, share, close) and the request to rate it.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildEndScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
void BuildRatingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
