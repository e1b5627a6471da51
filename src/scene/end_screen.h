#pragma once
// The two card windows over a darkened game: the end of a game ("Game Over", the score summary,
// play again, share, close) and the request to rate the game.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildEndScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
void BuildRatingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
