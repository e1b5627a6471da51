/*
 * Plays a clip on one mixer channel, reserved at the first start and kept until OnDestroy. Play
 * either starts at once or sets delayLeft_, which Update counts down by frame time before calling
 * StartNow. Stop cancels both the wait and the sound.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/flow/frame_clock.h"

namespace engine {

void AudioSource::Play(float delaySeconds) {
  Stop();
  if (!clip) return;
  if (delaySeconds > 0) {
    delayLeft_ = delaySeconds;
    return;
  }
  StartNow();
}

void AudioSource::Stop() {
  delayLeft_ = -1;
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::IsPlaying() const {
  return delayLeft_ >= 0 || (channel_ >= 0 && Mix_Playing(channel_) != 0);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (channel_ >= 0) Mix_Volume(channel_, int(std::lround(volume * MIX_MAX_VOLUME)));
}

void AudioSource::Update() {
  if (delayLeft_ < 0) return;
  const FrameClock* clock = FrameClock::TryCurrent();
  // Without a frame clock the wait stands still. With 0.02 s frames a delay of 0.05 leaves 0.03,
  // 0.01, then -0.01, so the clip starts on the third Update.
  delayLeft_ -= clock ? clock->DeltaTime() : 0;
  if (delayLeft_ <= 0) {
    delayLeft_ = -1;
    StartNow();
  }
}

void AudioSource::StartNow() {
  AudioDevice* device = AudioDevice::TryCurrent();
  // Returning before the reservation lets a later Play still obtain a channel once a device is
  // open.
  if (!device || !device->IsOpen()) return;
  if (!channelReserved_) {
    channel_ = device->ReserveChannel();
    channelReserved_ = true;
  }
  Mix_Chunk* chunk = clip->Chunk();
  if (channel_ < 0 || !chunk) return;
  Mix_Volume(channel_, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel_, chunk, 0);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
  if (channelReserved_) {
    if (AudioDevice* device = AudioDevice::TryCurrent()) device->ReleaseChannel(channel_);
  }
  channel_ = -1;
  channelReserved_ = false;
}

}  // namespace engine
