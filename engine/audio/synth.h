#pragma once
// Building blocks for sound effects made in code: tones with a glide and a decay, filtered noise,
// and edge fades so no clip starts or ends with a click.

#include <cstdint>
#include <vector>

namespace engine::synth {

struct Tone {
  float start = 0;  // seconds into the clip
  float seconds = 0.1f;
  float fromHz = 440, toHz = 440;  // exponential glide
  float amplitude = 0.5f;
  float decay = 8;        // per second; the envelope is exp(-decay t)
  float attack = 0.004f;  // seconds of rise, so the onset does not click
  float roundness = 1;    // 1 a pure sine; below 1 adds odd harmonics (a softer square)
};

struct Noise {
  float start = 0, seconds = 0.1f;
  float amplitude = 0.3f;
  float attack = 0.01f, decay = 10;
  // One-pole low-pass cut-off, gliding from one value to the other.
  float fromHz = 2000, toHz = 2000;
  uint32_t seed = 1;
};

class ClipBuilder {
 public:
  ClipBuilder(float seconds, int sampleRate = 44100);
  ClipBuilder& Add(const Tone& tone);
  ClipBuilder& Add(const Noise& noise);
  // Scales to the peak, then fades both ends (milliseconds), and returns the samples.
  std::vector<float> Finish(float peak, float fadeInMs = 2, float fadeOutMs = 15);
  int SampleRate() const { return rate_; }

 private:
  int rate_;
  std::vector<float> samples_;
};

}  // namespace engine::synth
