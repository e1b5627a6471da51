#include "src/core/my_saved_data.h"

#include "src/game/game_loop.h"

void MySavedData::Start() {
  InstructionsShown = false;
  GameLoop::Instance()->MyRestore();
}
