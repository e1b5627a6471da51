#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

ClipBuilder::ClipBuilder(float seconds, int sampleRate)
    : rate_(std::max(1, sampleRate)),
      samples_(size_t(std::max(0.0f, seconds) * float(rate_)), 0.0f) {}

namespace {

float Envelope(float t, float attack, float decay) {
  const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  return rise * std::exp(-decay * t);
}

}  // namespace

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
  const size_t first = size_t(std::max(0.0f, tone.start) * float(rate_));
  const size_t count = size_t(tone.seconds * float(rate_));
  double phase = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = float(i) / float(rate_);
    const float along = tone.seconds > 0 ? t / tone.seconds : 0;
    const double hz = tone.fromHz * std::pow(double(tone.toHz) / tone.fromHz, double(along));
    phase += 2 * std::numbers::pi * hz / rate_;
    float wave = float(std::sin(phase));
    if (tone.roundness < 1) {
      // Odd harmonics, as in a square wave, softened by roundness.
      const float edge = 1 - std::clamp(tone.roundness, 0.0f, 1.0f);
      wave += edge * (float(std::sin(3 * phase)) / 3 + float(std::sin(5 * phase)) / 5);
    }
    samples_[first + i] += tone.amplitude * Envelope(t, tone.attack, tone.decay) * wave;
  }
  return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
  const size_t first = size_t(std::max(0.0f, noise.start) * float(rate_));
  const size_t count = size_t(noise.seconds * float(rate_));
  uint32_t state = noise.seed ? noise.seed : 1;
  float low = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = float(state >> 8) / float(1u << 24) * 2 - 1;
    const float t = float(i) / float(rate_);
    const float along = noise.seconds > 0 ? t / noise.seconds : 0;
    const float hz = noise.fromHz * std::pow(noise.toHz / noise.fromHz, along);
    const float k = 1 - std::exp(-2 * std::numbers::pi_v<float> * hz / float(rate_));
    low += k * (white - low);
    samples_[first + i] += noise.amplitude * Envelope(t, noise.attack, noise.decay) * low;
  }
  return *this;
}

std::vector<float> ClipBuilder::Finish(float peak, float fadeInMs, float fadeOutMs) {
  float highest = 0;
  for (float s : samples_) highest = std::max(highest, std::fabs(s));
  const float scale = highest > 0 ? peak / highest : 0;
  const size_t n = samples_.size();
  const size_t in = std::min(n, size_t(fadeInMs / 1000 * float(rate_)));
  const size_t out = std::min(n, size_t(fadeOutMs / 1000 * float(rate_)));
  for (size_t i = 0; i < n; ++i) {
    float gain = scale;
    // Raised-cosine edges: the level and its slope both start and end at zero.
    if (i < in) gain *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(in));
    if (i + out >= n && out > 0) {
      const float left = float(n - 1 - i) / float(out);
      gain *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::min(1.0f, left));
    }
    samples_[i] *= gain;
  }
  return std::move(samples_);
}

}  // namespace engine::synth
