#pragma once
// The code-drawn icons the renderer offers to interface quads: UiQuad::shape = UiShape::Icon and
// UiQuad::iconId = uint16_t(UiIcon::...). Each is drawn in white on a square and tinted by the
// quad's colour.

#include <cstdint>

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
  Gem,
  HandPointer,
  Home,
  Retry,
  ArrowLeft,
  ArrowRight,
  Check,
  Heart,
  Count,
};

}  // namespace engine
