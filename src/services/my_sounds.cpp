#include "src/services/my_sounds.h"

#include <iterator>

#include "engine/platform/background_work.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/core/my_saved_data.h"
#include "src/services/my_sound_clips.h"

void MySounds::MyPlayButtonClick() {
  MyPlayAudioSource(myAudioSource_ButtonClick.Get());
}
void MySounds::MyPlayBounce() {
  MyPlayAudioSource(myAudioSource_Bounce.Get());
}
void MySounds::MyPlayHitRim() {
  MyPlayAudioSource(myAudioSource_HitRim.Get());
}
void MySounds::MyPlayHitNet() {
  MyPlayAudioSource(myAudioSource_HitNet.Get());
}
void MySounds::MyPlayHitGem() {
  MyPlayAudioSource(myAudioSource_HitGem.Get());
}
void MySounds::MyPlayMakeBasket() {
  MyPlayAudioSource(myAudioSource_MakeBasket.Get());
}
void MySounds::MyPlayMakeSwoosh() {
  MyPlayAudioSource(myAudioSource_MakeSwoosh.Get());
}
void MySounds::MyPlayGlitch() {
  MyPlayAudioSource(myAudioSource_Glitch.Get());
}

void MySounds::MyPlayMiss() {
  MyPlayAudioSource(myAudioSource_Miss.Get());
}
void MySounds::MyPlayUnlock() {
  MyPlayAudioSource(myAudioSource_Unlock.Get());
}

void MySounds::MyPlayAudioSource(engine::AudioSource* audioSource) {
  if (!MySavedData::Instance()->SoundIsOn) return;
  if (!audioSource) return;
  TakeClips();
  audioSource->Stop();
  audioSource->Play(0);
  if (audioSource->clip) {
    if (played_.size() < kMaxPlayedKept) {
      if (played_.empty()) played_.reserve(kMaxPlayedKept);
      played_.push_back(audioSource->clip->Name());
    } else {
      played_[playedStart_] = audioSource->clip->Name();
      playedStart_ = (playedStart_ + 1) % kMaxPlayedKept;
    }
  }
}

std::vector<std::string> MySounds::PlayedSounds() const {
  std::vector<std::string> oldestFirst(played_.begin() + long(playedStart_), played_.end());
  oldestFirst.insert(oldestFirst.end(), played_.begin(), played_.begin() + long(playedStart_));
  return oldestFirst;
}

namespace {
const char* const kEffects[] = {"Bounce",     "ButtonClick", "HitRim", "HitNet", "MakeBasket",
                                "MakeSwoosh", "Glitch",      "HitGem", "Miss",   "Unlock"};
}  // namespace

std::array<engine::Handle<engine::AudioSource>*, 10> MySounds::Sources() {
  return {&myAudioSource_Bounce, &myAudioSource_ButtonClick, &myAudioSource_HitRim,
          &myAudioSource_HitNet, &myAudioSource_MakeBasket,  &myAudioSource_MakeSwoosh,
          &myAudioSource_Glitch, &myAudioSource_HitGem,      &myAudioSource_Miss,
          &myAudioSource_Unlock};
}

void MySounds::OnCreate() {
  const auto sources = Sources();
  std::array<bool, std::size(kEffects)> wanted{};
  for (size_t i = 0; i < sources.size(); ++i) {
    if (*sources[i]) continue;
    engine::GameObject* child =
        GetScene().CreateObject(std::string("Sound ") + kEffects[i], Object());
    auto* made = child->AddComponent<engine::AudioSource>();
    made->volume = my_sound_clips::Volume(kEffects[i]);
    *sources[i] = made;
    wanted[i] = true;
  }
  // The clips are pure functions of their names: safe to make on another thread.
  clips_ = std::async(engine::kBackgroundLaunch, [wanted] {
             std::vector<std::shared_ptr<engine::AudioClip>> clips(wanted.size());
             for (size_t i = 0; i < wanted.size(); ++i)
               if (wanted[i]) clips[i] = my_sound_clips::Make(kEffects[i]);
             return clips;
           }).share();
}

void MySounds::TakeClips() {
  if (!clips_.valid()) return;
  const auto& clips = clips_.get();
  const auto sources = Sources();
  for (size_t i = 0; i < sources.size(); ++i)
    if (clips[i] && *sources[i] && !(*sources[i])->clip) (*sources[i])->clip = clips[i];
  clips_ = {};
}

void MySounds::RemapReferences(const engine::CloneMap& map) {
  for (auto* source : Sources()) map.Remap(*source);
}
