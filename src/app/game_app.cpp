#include "src/app/game_app.h"

namespace game_app {

engine::HostOptions DefaultHostOptions() {
  engine::HostOptions o;
  o.window.title = kWindowTitle;
  return o;
}

game_scene::GameScene LoadGame(engine::Host& host, const game_scene::Options& options) {
  game_scene::GameScene scene;
  host.LoadScene([&](engine::Scene& s) { scene = game_scene::BuildGameScene(s, options); });
  return scene;
}

}  // namespace game_app
