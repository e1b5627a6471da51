#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

ClipBuilder::ClipBuilder(float seconds, int sampleRate)
    : rate_(std::max(1, sampleRate)),
      samples_(size_t(std::max(0.0f, seconds) * float(rate_)), 0.0f) {}

namespace {

// The glide and the decay advance by one factor a sample instead of a pow and an exp each: the
// browser build makes the clips on the main thread, where the calls cost tens of milliseconds a
// clip.
struct Envelope {
  Envelope(float attack, float decay, int rate)
      : rise_(attack > 0 ? 1.0 / (double(attack) * rate) : 1.0),
        fall_(std::exp(-double(decay) / rate)) {}
  float Next() {
    const double level = std::min(1.0, risen_) * decayed_;
    risen_ += rise_;
    decayed_ *= fall_;
    return float(level);
  }

 private:
  double rise_, fall_;
  double risen_ = 0, decayed_ = 1;
};

// An exponential glide from one frequency to another over a span of samples.
struct Glide {
  Glide(float fromHz, float toHz, float seconds, int rate)
      : hz_(fromHz),
        factor_(seconds > 0 && fromHz > 0 && toHz > 0
                    ? std::pow(double(toHz) / fromHz, 1.0 / (double(seconds) * rate))
                    : 1.0) {}
  double Next() {
    const double hz = hz_;
    hz_ *= factor_;
    return hz;
  }

 private:
  double hz_, factor_;
};

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
  const size_t first = size_t(std::max(0.0f, tone.start) * float(rate_));
  const size_t count = size_t(tone.seconds * float(rate_));
  Envelope envelope(tone.attack, tone.decay, rate_);
  Glide glide(tone.fromHz, tone.toHz, tone.seconds, rate_);
  const float edge = 1 - std::clamp(tone.roundness, 0.0f, 1.0f);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    // Kept within one turn, so the sine never reduces a large angle.
    phase += kTwoPi * glide.Next() / rate_;
    if (phase >= kTwoPi) phase -= kTwoPi;
    float wave = float(std::sin(phase));
    if (edge > 0) {
      // Odd harmonics, as in a square wave, softened by roundness.
      wave += edge * (float(std::sin(3 * phase)) / 3 + float(std::sin(5 * phase)) / 5);
    }
    samples_[first + i] += tone.amplitude * envelope.Next() * wave;
  }
  return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
  const size_t first = size_t(std::max(0.0f, noise.start) * float(rate_));
  const size_t count = size_t(noise.seconds * float(rate_));
  Envelope envelope(noise.attack, noise.decay, rate_);
  Glide glide(noise.fromHz, noise.toHz, noise.seconds, rate_);
  uint32_t state = noise.seed ? noise.seed : 1;
  float low = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = float(state >> 8) / float(1u << 24) * 2 - 1;
    // The one-pole low-pass's coefficient.
    const float k = 1 - std::exp(-float(kTwoPi * glide.Next() / rate_));
    low += k * (white - low);
    samples_[first + i] += noise.amplitude * envelope.Next() * low;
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
