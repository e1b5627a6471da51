#pragma once
// The first game's instruction overlay: the hand sweeping the stroke that would bounce the held
// ball into the hoop, and the card saying what to do.

#include "src/scene/game_interface.h"

namespace game_interface {
// Over the playfield, under the windows; the game shows it while it holds the first ball.
void BuildInstructions(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
}  // namespace game_interface
