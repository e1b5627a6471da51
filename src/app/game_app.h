#pragma once
// What the game gives the engine's host: its window's name, its looks, and its scene. The game's
// main, the test harness and the automation interface start the game through these, so they all
// play the same game.

#include "engine/host/host.h"
#include "src/scene/game_scene.h"

namespace game_app {

inline constexpr const char* kWindowTitle = "Bankshot";

// The host options every run of the game starts from: the window's title and size.
engine::HostOptions DefaultHostOptions();
// Registers the game's looks with the engine and loads the game scene into the host's app.
game_scene::GameScene LoadGame(engine::Host& host, const game_scene::Options& options = {});

}  // namespace game_app
