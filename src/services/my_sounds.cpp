#include "src/services/my_sounds.h"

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

void MySounds::MyPlayAudioSource(engine::AudioSource* audioSource) {
  if (!MySavedData::Instance()->SoundIsOn) return;
  if (!audioSource) return;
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

void MySounds::OnCreate() {
  const std::pair<const char*, engine::Handle<engine::AudioSource>*> sources[] = {
      {"Bounce", &myAudioSource_Bounce},         {"ButtonClick", &myAudioSource_ButtonClick},
      {"HitRim", &myAudioSource_HitRim},         {"HitNet", &myAudioSource_HitNet},
      {"MakeBasket", &myAudioSource_MakeBasket}, {"MakeSwoosh", &myAudioSource_MakeSwoosh},
      {"Glitch", &myAudioSource_Glitch},         {"HitGem", &myAudioSource_HitGem}};
  for (const auto& [name, source] : sources) {
    if (*source) continue;
    engine::GameObject* child = GetScene().CreateObject(std::string("Sound ") + name, Object());
    auto* made = child->AddComponent<engine::AudioSource>();
    made->clip = my_sound_clips::Make(name);
    made->volume = my_sound_clips::Volume(name);
    *source = made;
  }
}

void MySounds::RemapReferences(const engine::CloneMap& map) {
  for (auto* source : {&myAudioSource_Bounce, &myAudioSource_ButtonClick, &myAudioSource_HitRim,
                       &myAudioSource_HitNet, &myAudioSource_MakeBasket, &myAudioSource_MakeSwoosh,
                       &myAudioSource_Glitch, &myAudioSource_HitGem})
    map.Remap(*source);
}
