#pragma once
// The code-drawn icons the renderer offers to interface quads: UiQuad::shape = UiShape::Icon and
// UiQuad::iconId = uint16_t(UiIcon::...). Each is drawn in white on a square and tinted by the
// quad's colour. A game adds icons of its own with RegisterIcon; they get the ids after Count.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class UiIcon : uint16_t {
  None = 0,
  SoundOn,
  SoundOff,
  Play,
  Pause,
  Share,
  Leaderboard,  // three bars of a podium chart
  Trophy,
  Star,  // rate
  Lock,
  Unlock,
  Close,
  HandPointer,
  Home,
  Retry,
  ArrowLeft,
  ArrowRight,
  Check,
  Heart,
  Count,
};

// An icon's shape: the signed distance from (x, y) in its square [-1, 1]², y up, negative inside
// (icon_shapes.h has the pieces the engine's own icons are made of).
using IconShape = std::function<float(float x, float y)>;
// At most this many icons in all, built-in ones included: the atlas keeps room for them.
inline constexpr int kMaxIcons = 48;
// Adds an icon; a name registered again gets its first id back. The shape gives a signed distance
// that changes no faster than the point moves, as the pieces in icon_shapes.h and their unions
// and cuts do: the atlas fills whole blocks far from the edge from one distance.
UiIcon RegisterIcon(const std::string& name, IconShape shape);
// Ids below this are icons (built-in or registered so far).
int IconCount();

}  // namespace engine
