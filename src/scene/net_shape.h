#pragma once
// The hoop's net as the game hangs it under a rim: a tube of 6 rings of 16 nodes. Shared with the
// physics benchmark, so that it steps the cloth the game steps.

#include "engine/physics/cloth.h"

namespace game_scene {

inline engine::Cloth::Tube NetTube(float rimRadius) {
  engine::Cloth::Tube tube;
  tube.topRadius = rimRadius * 0.96f;
  tube.bottomRadius = rimRadius * 0.62f;
  tube.length = rimRadius * 1.35f;
  tube.rings = 6;
  tube.segments = 16;
  return tube;
}

}  // namespace game_scene
