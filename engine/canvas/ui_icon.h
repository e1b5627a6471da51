#pragma once
// The icons the renderer draws in code, by id (UiQuad::iconId). Appending keeps existing ids.

#include <cstdint>

namespace engine {

enum class UiIcon : uint16_t {
  None = 0,
  Play,      // right-pointing triangle
  Pause,     // two bars
  Close,     // an X
  Check,     // a tick
  SoundOn,   // speaker with waves
  SoundOff,  // speaker with a cross
  Trophy,    // leaderboard
  Share,     // three linked dots
  Star,      // rating
  Gem,       // faceted diamond
  Lock,      // padlock
  Hand,      // pointing hand of the instructions
  ArrowLeft,
  ArrowRight,
  Home,
  Restart,  // circular arrow
  Globe,    // web page
  Heart,
  Info,
  Chat,  // speech bubble, for social pages
  Ball,  // a basketball's seams on a circle
};

}  // namespace engine
