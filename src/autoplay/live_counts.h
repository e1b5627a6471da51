#pragma once
// How much the engine holds at a moment: objects, components, physics bodies and colliders,
// tweens, routines and invocations. A long run takes them at the end of every game, so a leak
// that grows game by game shows as a difference between the first game and the last.

#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/platform/app.h"

namespace autoplay {

struct LiveCounts {
  size_t objects = 0, components = 0, bodies = 0, colliders = 0, tweens = 0, routines = 0,
         invocations = 0;
  bool operator==(const LiveCounts&) const = default;
  nlohmann::ordered_json ToJson() const;
};

LiveCounts CountLive(engine::App& app);

}  // namespace autoplay
