#pragma once
// The ball chooser in the intro window, under the round buttons: a carousel of ball pages (the
// centred one larger), the real 3D ball models drawn on them, a lock and the price on the locked
// ones, and the unlock button pair under the carousel. The manager's six slots are left for the
// game controller to fill.

#include "engine/scene/scene.h"
#include "src/scene/game_interface.h"

namespace game_interface {
// area: the intro window's safe area; the chooser fills the room between the round buttons and
// the band over the banner, scaled down to fit where that room is short.
void BuildBallChooser(engine::Scene& scene, engine::GameObject* area, GameInterface& ui);
}  // namespace game_interface
