#pragma once
// The game's sound effects, reached as MySounds::Instance(): the eight of play and the
// interface, and two of the game's feedback (a miss, an unlocked ball). Each effect has a source of
// its own, so different effects overlap and the same effect restarts instead of piling up. Every
// effect obeys the record's sound switch: with SoundIsOn false nothing starts, while a sound
// already playing finishes.

#include <array>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/handle.h"
#include "src/core/my_singleton.h"

class MySounds : public MySingleton<MySounds> {
 public:
  engine::Handle<engine::AudioSource> myAudioSource_Bounce;
  engine::Handle<engine::AudioSource> myAudioSource_ButtonClick;
  engine::Handle<engine::AudioSource> myAudioSource_HitRim;
  engine::Handle<engine::AudioSource> myAudioSource_HitNet;
  engine::Handle<engine::AudioSource> myAudioSource_MakeBasket;
  engine::Handle<engine::AudioSource> myAudioSource_MakeSwoosh;
  engine::Handle<engine::AudioSource> myAudioSource_Glitch;
  engine::Handle<engine::AudioSource> myAudioSource_HitGem;
  engine::Handle<engine::AudioSource> myAudioSource_Miss;
  engine::Handle<engine::AudioSource> myAudioSource_Unlock;

  void MyPlayButtonClick();
  void MyPlayBounce();
  void MyPlayHitRim();
  void MyPlayHitNet();
  void MyPlayHitGem();
  void MyPlayMakeBasket();
  void MyPlayMakeSwoosh();
  void MyPlayGlitch();
  // The ball landed without scoring: a low, soft fall.
  void MyPlayMiss();
  // A ball option was bought: a short fanfare.
  void MyPlayUnlock();
  // Stops the source and starts its clip from the beginning, if the sound is on. A missing source
  // does nothing.
  void MyPlayAudioSource(engine::AudioSource* audioSource);

  // The effects started since the scene began, oldest first, named after the effect ("Bounce",
  // "HitRim"...): kept whether or not a device makes them heard, for the automation dump. Only
  // the latest kMaxPlayedKept are kept.
  std::vector<std::string> PlayedSounds() const;
  static constexpr size_t kMaxPlayedKept = 1000;
  static constexpr size_t kEffectCount = 10;

  // Any source not assigned in the scene is made here, on a child object. Its clip is made on a
  // worker meanwhile (where there are no threads, a frame at a time), off the way to the first
  // frame; from a few frames on, each clip and its mixer copy are readied one a frame, and a
  // play that comes first takes its own clip at once.
  void OnCreate() override;
  void Update() override;
  // Waits for every clip still at work and hands it over: nothing of it is then left running
  // beside the frames (a measure of the heap, say).
  void FinishClips();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // A ring of the latest names, oldest at playedStart_ once full: its storage is made once, and
  // the short names fit in place, so a sound in play does not allocate.
  std::vector<std::string> played_;
  size_t playedStart_ = 0;

  // The sources in the order of kEffects.
  std::array<engine::Handle<engine::AudioSource>*, kEffectCount> Sources();
  // Waits for the clip's worker if it is still at work (or makes it, deferred), then hands the
  // source made here its clip.
  void TakeClip(size_t index);
  void TakeClipOf(const engine::AudioSource* audioSource);
  // One clip taken or one mixer copy made; false when nothing is left to do.
  bool PrepareOne();
  // By kEffects, none for a source the scene assigned; shared, so a copy of this component (a
  // cloned scene) takes them for its own sources too. Invalid once taken.
  std::array<std::shared_future<std::shared_ptr<engine::AudioClip>>, kEffectCount> clips_;
  static constexpr int kFramesBeforePreparing = 3;
  int framesSeen_ = 0;
  bool allPrepared_ = false;
};
