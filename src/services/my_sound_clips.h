#pragma once
// The effects' sounds, made in code: short, soft-edged, and in one family of pitches.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace my_sound_clips {

// Names: "Bounce", "ButtonClick", "HitRim", "HitNet", "MakeBasket", "MakeSwoosh", "Glitch",
// "HitGem", "Miss", "Unlock"; none for any other name.
std::shared_ptr<engine::AudioClip> Make(const std::string& name);
// How loud each effect plays, so the frequent ones stay in the background.
float Volume(const std::string& name);

}  // namespace my_sound_clips
