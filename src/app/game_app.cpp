#include "src/app/game_app.h"

#include "src/core/my_saved_data.h"
#include "src/services/my_sounds.h"

namespace game_app {

engine::HostOptions DefaultHostOptions() {
  engine::HostOptions o;
  o.window.title = kWindowTitle;
  return o;
}

game_scene::GameScene LoadGame(engine::Host& host, const game_scene::Options& options) {
  game_scene::GameScene scene;
  host.LoadScene([&](engine::Scene& s) { scene = game_scene::BuildGameScene(s, options); });
  // The record loads before its first frame and finishes start-up; both live across scene loads.
  MySavedData::Instance();
  MySounds::Instance();
  return scene;
}

}  // namespace game_app
