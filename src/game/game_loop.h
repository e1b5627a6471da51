#pragma once
// The game's central controller, reached as GameLoop::Instance(). So far it carries only the
// reference the windows read when they set themselves up; the game flow fills in the rest.

#include "engine/scene/game_object.h"
#include "src/core/my_singleton.h"

class GameLoop : public MySingleton<GameLoop> {
 public:
  // The template of a window's darkening backdrop: its root carries MyModal_BG.
  engine::GameObject* myPrefab_ModalBG = nullptr;
};
