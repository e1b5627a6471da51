#pragma once
// A short sound held in memory: mono samples in [-1, 1] at a sample rate. The mixer's copy, in
// the device's own format, is made on the first play.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  float Seconds() const { return float(samples_.size()) / float(sampleRate_); }
  float Peak() const;

  // The clip as a 16-bit mono WAV file.
  std::string ToWav() const;
  // The mixer's copy, made at the first call once a device is open; none when no device is open
  // or the conversion failed.
  Mix_Chunk* Chunk();
  // Mono samples at fromRate as a device plays them: at toRate, as floats or 16-bit integers in
  // the machine's byte order, the same value in each of the channels.
  static std::vector<uint8_t> DeviceSamples(const std::vector<float>& samples, int fromRate,
                                            int toRate, bool asFloat, int channels);
  // Whether Chunk() has been made or tried: nothing is left to prepare.
  bool Prepared() const { return chunk_ || chunkTried_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  // The device's copy of the samples, which the mixer's chunk points into.
  std::vector<uint8_t> deviceSamples_;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkTried_ = false;
};

}  // namespace engine
