#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_device.h"
#include "engine/base/log.h"

namespace engine {
namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::string AudioClip::ToWav() const {
  const uint32_t dataBytes = uint32_t(samples_.size() * 2);
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  PutLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);  // format block size
  PutLittleEndian(wav, 1, 2);   // PCM
  PutLittleEndian(wav, 1, 2);   // mono
  PutLittleEndian(wav, uint32_t(sampleRate_), 4);
  PutLittleEndian(wav, uint32_t(sampleRate_ * 2), 4);
  PutLittleEndian(wav, 2, 2);   // bytes per frame
  PutLittleEndian(wav, 16, 2);  // bits per sample
  wav += "data";
  PutLittleEndian(wav, dataBytes, 4);
  for (float s : samples_) {
    const auto v = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(wav, uint16_t(v), 2);
  }
  return wav;
}

Mix_Chunk* AudioClip::Chunk() {
  if (chunk_ || chunkTried_) return chunk_;
  const AudioDevice* device = AudioDevice::TryCurrent();
  if (!device || !device->IsOpen()) return nullptr;
  chunkTried_ = true;
  // Through a WAV in memory, so the mixer converts rate and format to the device's.
  const std::string wav = ToWav();
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  if (!chunk_) Log::Warning("Sound '" + name_ + "' could not be prepared: " + Mix_GetError());
  return chunk_;
}

}  // namespace engine
