#pragma once
// One hash of what makes a game this game at this frame: the score, the balls' and the hoop's
// positions and motion, and the player record. A replay is checked against its recording by it.

#include <string>

#include "src/automation/game_view.h"

namespace automation {

// Sixteen hexadecimal digits.
std::string StateHash(const GameView& game);

}  // namespace automation
