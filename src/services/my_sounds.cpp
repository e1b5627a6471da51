#include "src/services/my_sounds.h"

#include <chrono>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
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
  TakeClipOf(audioSource);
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
static_assert(std::size(kEffects) == MySounds::kEffectCount);
}  // namespace

std::array<engine::Handle<engine::AudioSource>*, MySounds::kEffectCount> MySounds::Sources() {
  return {&myAudioSource_Bounce, &myAudioSource_ButtonClick, &myAudioSource_HitRim,
          &myAudioSource_HitNet, &myAudioSource_MakeBasket,  &myAudioSource_MakeSwoosh,
          &myAudioSource_Glitch, &myAudioSource_HitGem,      &myAudioSource_Miss,
          &myAudioSource_Unlock};
}

void MySounds::OnCreate() {
  const auto sources = Sources();
  std::array<bool, kEffectCount> wanted{};
  for (size_t i = 0; i < sources.size(); ++i) {
    if (*sources[i]) continue;
    engine::GameObject* child =
        GetScene().CreateObject(std::string("Sound ") + kEffects[i], Object());
    auto* made = child->AddComponent<engine::AudioSource>();
    made->volume = my_sound_clips::Volume(kEffects[i]);
    *sources[i] = made;
    wanted[i] = true;
  }
  // The clips are pure functions of their names: safe to make on another thread. One piece of
  // work each, so that where there are no threads (the browser) they are made a frame apart.
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (!wanted[i]) continue;
    const char* effect = kEffects[i];
    clips_[i] = std::async(engine::kBackgroundLaunch, [effect] {
                  return my_sound_clips::Make(effect);
                }).share();
  }
}

void MySounds::TakeClip(size_t index) {
  auto& pending = clips_[index];
  if (!pending.valid()) return;
  engine::Handle<engine::AudioSource>& source = *Sources()[index];
  if (source && !source->clip) source->clip = pending.get();
  pending = {};
}

void MySounds::FinishClips() {
  for (size_t i = 0; i < clips_.size(); ++i) TakeClip(i);
}

void MySounds::TakeClipOf(const engine::AudioSource* audioSource) {
  const auto sources = Sources();
  for (size_t i = 0; i < sources.size(); ++i)
    if (sources[i]->Get() == audioSource) TakeClip(i);
}

void MySounds::Update() {
  if (allPrepared_) return;
  // The first frames are left alone: the way to the first picture stays short.
  if (framesSeen_ < kFramesBeforePreparing) {
    ++framesSeen_;
    return;
  }
  allPrepared_ = !PrepareOne();
}

bool MySounds::PrepareOne() {
  bool more = false;
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (!clips_[i].valid()) continue;
    // A worker's clip is taken once it is done; a clip made on this thread (deferred) is made
    // now, one a frame.
    const auto status = clips_[i].wait_for(std::chrono::seconds(0));
    if (status == std::future_status::timeout) {
      more = true;
      continue;
    }
    TakeClip(i);
    return true;
  }
  // Then the mixer's copies, one a frame, where a device is open: the first play of an effect in
  // a game then costs nothing.
  const engine::AudioDevice* device = engine::AudioDevice::TryCurrent();
  if (!device || !device->IsOpen()) return more;
  for (auto* source : Sources()) {
    if (!*source || !(*source)->clip || (*source)->clip->Prepared()) continue;
    (*source)->clip->Chunk();
    return true;
  }
  return more;
}

void MySounds::RemapReferences(const engine::CloneMap& map) {
  for (auto* source : Sources()) map.Remap(*source);
}
