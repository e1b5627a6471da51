#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0 &&
      (format == AUDIO_S16SYS || format == AUDIO_F32SYS)) {
    // Written straight in the device's own format: the mixer's general conversion through a WAV
    // (a windowed-sinc resampler) took several milliseconds a clip in the browser, mid-game.
    deviceSamples_ = DeviceSamples(samples_, sampleRate_, rate, format == AUDIO_F32SYS, channels);
    chunk_ = Mix_QuickLoad_RAW(deviceSamples_.data(), Uint32(deviceSamples_.size()));
  } else {
    // Any other format through a WAV in memory, so the mixer converts rate and format itself.
    const std::string wav = ToWav();
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  }
  if (!chunk_) Log::Warning("Sound '" + name_ + "' could not be prepared: " + Mix_GetError());
  return chunk_;
}

std::vector<uint8_t> AudioClip::DeviceSamples(const std::vector<float>& samples, int fromRate,
                                              int toRate, bool asFloat, int channels) {
  if (samples.empty() || fromRate <= 0 || toRate <= 0 || channels <= 0) return {};
  // Linear interpolation between the clip's samples: plenty for short synthesised effects, whose
  // energy lies far below either rate's limit.
  const double step = double(fromRate) / double(toRate);
  const size_t frames = size_t(double(samples.size() - 1) / step) + 1;
  const size_t bytesPerValue = asFloat ? sizeof(float) : sizeof(int16_t);
  std::vector<uint8_t> bytes(frames * size_t(channels) * bytesPerValue);
  uint8_t* out = bytes.data();
  for (size_t f = 0; f < frames; ++f) {
    const double at = double(f) * step;
    const size_t i = std::min(size_t(at), samples.size() - 1);
    const size_t next = std::min(i + 1, samples.size() - 1);
    const float t = float(at - double(i));
    const float value = std::clamp(samples[i] + (samples[next] - samples[i]) * t, -1.0f, 1.0f);
    for (int c = 0; c < channels; ++c) {
      if (asFloat) {
        std::memcpy(out, &value, sizeof value);
      } else {
        const auto v = int16_t(std::lround(value * 32767.0f));
        std::memcpy(out, &v, sizeof v);
      }
      out += bytesPerValue;
    }
  }
  return bytes;
}

}  // namespace engine
