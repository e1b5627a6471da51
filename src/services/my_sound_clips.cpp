#include "src/services/my_sound_clips.h"

#include <vector>

#include "engine/audio/synth.h"

namespace my_sound_clips {
namespace {

using engine::synth::ClipBuilder;
using engine::synth::Noise;
using engine::synth::Tone;

// A rubber thump: a low tone that drops fast, with a breath of noise for the slap.
std::vector<float> Bounce() {
  ClipBuilder b(0.16f);
  b.Add(Tone{
      .seconds = 0.16f, .fromHz = 190, .toHz = 85, .amplitude = 1, .decay = 26, .attack = 0.002f});
  b.Add(Noise{.seconds = 0.03f,
              .amplitude = 0.25f,
              .attack = 0.001f,
              .decay = 120,
              .fromHz = 1800,
              .toHz = 600});
  return b.Finish(0.8f, 1.5f, 20);
}

// A light tick, high and very short.
std::vector<float> ButtonClick() {
  ClipBuilder b(0.05f);
  b.Add(Tone{.seconds = 0.05f,
             .fromHz = 1400,
             .toHz = 1100,
             .amplitude = 1,
             .decay = 90,
             .attack = 0.001f});
  b.Add(Tone{.seconds = 0.05f,
             .fromHz = 2800,
             .toHz = 2200,
             .amplitude = 0.3f,
             .decay = 140,
             .attack = 0.001f});
  return b.Finish(0.6f, 1, 10);
}

// A metal ring: inharmonic partials, the high ones dying first.
std::vector<float> HitRim() {
  ClipBuilder b(0.45f);
  b.Add(Tone{
      .seconds = 0.45f, .fromHz = 660, .toHz = 655, .amplitude = 1, .decay = 9, .attack = 0.001f});
  b.Add(Tone{.seconds = 0.45f,
             .fromHz = 1720,
             .toHz = 1712,
             .amplitude = 0.45f,
             .decay = 16,
             .attack = 0.001f});
  b.Add(Tone{.seconds = 0.3f,
             .fromHz = 3010,
             .toHz = 3000,
             .amplitude = 0.2f,
             .decay = 30,
             .attack = 0.001f});
  return b.Finish(0.7f, 1, 40);
}

// The ball brushing the net: a soft burst of filtered noise.
std::vector<float> HitNet() {
  ClipBuilder b(0.22f);
  b.Add(Noise{.seconds = 0.22f,
              .amplitude = 1,
              .attack = 0.02f,
              .decay = 14,
              .fromHz = 2600,
              .toHz = 900,
              .seed = 7});
  return b.Finish(0.5f, 3, 40);
}

// A bright rising chord, the score's reward: C, E, G, C an octave up.
std::vector<float> MakeBasket() {
  ClipBuilder b(0.75f);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int i = 0; i < 4; ++i)
    b.Add(Tone{.start = 0.06f * float(i),
               .seconds = 0.75f - 0.06f * float(i),
               .fromHz = notes[i],
               .toHz = notes[i],
               .amplitude = 1,
               .decay = 5.5f,
               .attack = 0.005f});
  return b.Finish(0.65f, 2, 60);
}

// Air through the net on a clean shot: noise whose brightness rises and falls.
std::vector<float> MakeSwoosh() {
  ClipBuilder b(0.4f);
  b.Add(Noise{.seconds = 0.2f,
              .amplitude = 0.6f,
              .attack = 0.15f,
              .decay = 0,
              .fromHz = 500,
              .toHz = 3500,
              .seed = 11});
  b.Add(Noise{.start = 0.18f,
              .seconds = 0.22f,
              .amplitude = 0.6f,
              .attack = 0.01f,
              .decay = 14,
              .fromHz = 3500,
              .toHz = 600,
              .seed = 13});
  return b.Finish(0.55f, 5, 60);
}

// A polite refusal: two low, slightly detuned notes, the second lower.
std::vector<float> Glitch() {
  ClipBuilder b(0.26f);
  b.Add(Tone{.seconds = 0.11f,
             .fromHz = 233,
             .toHz = 233,
             .amplitude = 1,
             .decay = 6,
             .attack = 0.004f,
             .roundness = 0.4f});
  b.Add(Tone{.start = 0.12f,
             .seconds = 0.14f,
             .fromHz = 185,
             .toHz = 180,
             .amplitude = 1,
             .decay = 10,
             .attack = 0.004f,
             .roundness = 0.4f});
  return b.Finish(0.5f, 2, 30);
}

// A glassy sparkle: three quick high notes climbing.
std::vector<float> HitGem() {
  ClipBuilder b(0.4f);
  const float notes[] = {1760.0f, 2217.5f, 2637.0f};
  for (int i = 0; i < 3; ++i)
    b.Add(Tone{.start = 0.05f * float(i),
               .seconds = 0.4f - 0.05f * float(i),
               .fromHz = notes[i],
               .toHz = notes[i],
               .amplitude = 1,
               .decay = 12,
               .attack = 0.002f});
  b.Add(Tone{.start = 0.1f,
             .seconds = 0.3f,
             .fromHz = 5274,
             .toHz = 5274,
             .amplitude = 0.15f,
             .decay = 20,
             .attack = 0.002f});
  return b.Finish(0.55f, 1, 50);
}

// A miss: a soft, low fall of two notes, G then D under it, gliding down a little at the end.
// Warm (a touch of odd harmonics) and quiet, a shrug rather than a buzzer.
std::vector<float> Miss() {
  ClipBuilder b(0.6f);
  b.Add(Tone{.seconds = 0.2f,
             .fromHz = 196,
             .toHz = 192,
             .amplitude = 0.8f,
             .decay = 7,
             .attack = 0.01f,
             .roundness = 0.7f});
  b.Add(Tone{.start = 0.17f,
             .seconds = 0.43f,
             .fromHz = 147,
             .toHz = 118,
             .amplitude = 1,
             .decay = 5,
             .attack = 0.012f,
             .roundness = 0.7f});
  // The octave above, faint, so it carries on a phone's small speaker.
  b.Add(Tone{.start = 0.17f,
             .seconds = 0.35f,
             .fromHz = 294,
             .toHz = 236,
             .amplitude = 0.25f,
             .decay = 8,
             .attack = 0.012f});
  return b.Finish(0.55f, 4, 80);
}

// A ball bought: a quick climb up a major chord (G, C, E, G) ending on a held bright chord, with
// a sparkle on top.
std::vector<float> Unlock() {
  ClipBuilder b(0.78f);
  const float climb[] = {784.0f, 1046.5f, 1318.5f};
  for (int i = 0; i < 3; ++i)
    b.Add(Tone{.start = 0.07f * float(i),
               .seconds = 0.16f,
               .fromHz = climb[i],
               .toHz = climb[i],
               .amplitude = 0.8f,
               .decay = 14,
               .attack = 0.003f});
  const float chord[] = {1046.5f, 1318.5f, 1568.0f};
  for (float hz : chord)
    b.Add(Tone{.start = 0.21f,
               .seconds = 0.57f,
               .fromHz = hz,
               .toHz = hz,
               .amplitude = 0.6f,
               .decay = 4.5f,
               .attack = 0.004f});
  b.Add(Tone{.start = 0.24f,
             .seconds = 0.4f,
             .fromHz = 3136,
             .toHz = 3136,
             .amplitude = 0.12f,
             .decay = 9,
             .attack = 0.002f});
  return b.Finish(0.6f, 2, 80);
}

}  // namespace

std::shared_ptr<engine::AudioClip> Make(const std::string& name) {
  using Recipe = std::vector<float> (*)();
  static const std::pair<const char*, Recipe> recipes[] = {
      {"Bounce", Bounce}, {"ButtonClick", ButtonClick}, {"HitRim", HitRim},
      {"HitNet", HitNet}, {"MakeBasket", MakeBasket},   {"MakeSwoosh", MakeSwoosh},
      {"Glitch", Glitch}, {"HitGem", HitGem},           {"Miss", Miss},
      {"Unlock", Unlock}};
  for (const auto& [known, recipe] : recipes)
    if (name == known) return std::make_shared<engine::AudioClip>(name, recipe(), 44100);
  return nullptr;
}

float Volume(const std::string& name) {
  if (name == "Bounce" || name == "ButtonClick") return 0.7f;
  if (name == "HitNet") return 0.6f;
  return 0.8f;
}

}  // namespace my_sound_clips
