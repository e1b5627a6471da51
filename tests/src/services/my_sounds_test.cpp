#include "src/services/my_sounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include "engine/audio/audio_device.h"
#include "engine/platform/app.h"
#include "src/core/my_saved_data.h"
#include "src/services/my_sound_clips.h"

namespace {

// Sounds on SDL's disk driver: a real mixer whose output goes to a file, so playing is real.
class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    audio = std::make_unique<engine::AudioDevice>();
    MySavedData::ResetForTesting();
    MySounds::ResetForTesting();
    app.LoadScene([](engine::Scene& s) {
      s.CreateObject("MySavedData")->AddComponent<MySavedData>();
      s.CreateObject("MySounds")->AddComponent<MySounds>();
    });
    app.Step(engine::FrameClock::kFixedStep);
    sounds = MySounds::Instance().Get();
  }
  void TearDown() override {
    app.Shutdown();
    audio.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  engine::App app;
  std::unique_ptr<engine::AudioDevice> audio;
  MySounds* sounds = nullptr;
};

TEST_F(SoundsTest, EffectsOverlapAndTheSwitchKeepsNewOnesFromStarting) {
  ASSERT_TRUE(audio->IsOpen());
  sounds->MyPlayBounce();
  sounds->MyPlayHitRim();
  EXPECT_TRUE(sounds->myAudioSource_Bounce->IsPlaying());
  EXPECT_TRUE(sounds->myAudioSource_HitRim->IsPlaying());
  sounds->MyPlayBounce();  // restarts, does not add a second voice
  MySavedData::Instance()->SoundIsOn = false;
  sounds->MyPlayMakeBasket();
  EXPECT_TRUE(sounds->myAudioSource_HitRim->IsPlaying());  // a playing sound finishes
  EXPECT_FALSE(sounds->myAudioSource_MakeBasket->IsPlaying());
  EXPECT_EQ(sounds->PlayedSounds(), (std::vector<std::string>{"Bounce", "HitRim", "Bounce"}));
}

TEST_F(SoundsTest, PlayedListKeepsTheLatestInOrderOnceFull) {
  const size_t n = MySounds::kMaxPlayedKept;
  for (size_t i = 0; i < n + 2; ++i) {
    if (i % 2 == 0)
      sounds->MyPlayBounce();
    else
      sounds->MyPlayHitRim();
  }
  sounds->MyPlayHitGem();
  const std::vector<std::string> played = sounds->PlayedSounds();
  ASSERT_EQ(played.size(), n);
  // The first three are gone: the list starts at the fourth, a HitRim, and ends at the last.
  EXPECT_EQ(played.front(), "HitRim");
  EXPECT_EQ(played[1], "Bounce");
  EXPECT_EQ(played[n - 2], "HitRim");
  EXPECT_EQ(played.back(), "HitGem");
}

TEST_F(SoundsTest, EveryEffectIsReadiedForTheMixerInTheFirstFramesWithoutBeingPlayed) {
  ASSERT_TRUE(audio->IsOpen());
  // Each clip once its worker is done, then one mixer copy a frame. The workers take real time,
  // which the manual clock does not wait for.
  const auto sources = {&sounds->myAudioSource_Bounce,     &sounds->myAudioSource_ButtonClick,
                        &sounds->myAudioSource_HitRim,     &sounds->myAudioSource_HitNet,
                        &sounds->myAudioSource_MakeBasket, &sounds->myAudioSource_MakeSwoosh,
                        &sounds->myAudioSource_Glitch,     &sounds->myAudioSource_HitGem};
  // The workers finish in any order; each clip is taken when its own is done.
  const auto allReadied = [&] {
    for (auto* s : sources)
      if (!*s || !(*s)->clip || !(*s)->clip->Prepared()) return false;
    return true;
  };
  for (int i = 0; i < 5000 && !allReadied(); ++i) {
    app.Step(engine::FrameClock::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto* source : sources) {
    ASSERT_TRUE(*source && (*source)->clip);
    SCOPED_TRACE((*source)->clip->Name());
    EXPECT_TRUE((*source)->clip->Prepared());
    EXPECT_TRUE((*source)->clip->Chunk());
  }
  EXPECT_TRUE(sounds->PlayedSounds().empty());
}

TEST(DeviceSamples, AreTheClipAtTheDevicesRateAndFormatInEveryChannel) {
  const std::vector<float> ramp = {0.0f, 0.25f, 0.5f, 0.75f, 1.5f};
  struct Case {
    int fromRate, toRate, channels;
    bool asFloat;
    std::vector<float> expected;  // per frame
  };
  const Case cases[] = {
      {44100, 44100, 1, false, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},  // clamped to full scale
      {44100, 44100, 2, true, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      // Twice the rate: a frame between each pair, none past the last sample.
      {22050, 44100, 2, true, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 1.0f, 1.0f}},
      {44100, 22050, 1, true, {0.0f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromRate) + " to " + std::to_string(c.toRate));
    const std::vector<uint8_t> bytes =
        engine::AudioClip::DeviceSamples(ramp, c.fromRate, c.toRate, c.asFloat, c.channels);
    const size_t width = c.asFloat ? sizeof(float) : sizeof(int16_t);
    ASSERT_EQ(bytes.size(), c.expected.size() * size_t(c.channels) * width);
    for (size_t f = 0; f < c.expected.size(); ++f)
      for (int ch = 0; ch < c.channels; ++ch) {
        const uint8_t* at = bytes.data() + (f * size_t(c.channels) + size_t(ch)) * width;
        float value;
        if (c.asFloat) {
          std::memcpy(&value, at, sizeof value);
        } else {
          int16_t v;
          std::memcpy(&v, at, sizeof v);
          value = float(v) / 32767.0f;
        }
        EXPECT_NEAR(value, c.expected[f], 1e-4f) << "frame " << f << " channel " << ch;
      }
  }
  EXPECT_TRUE(engine::AudioClip::DeviceSamples({}, 44100, 48000, true, 2).empty());
}

TEST(Synth, ToneAndNoiseFollowTheirGlideAndEnvelope) {
  constexpr int kRate = 8000;
  const engine::synth::Tone tone{.seconds = 0.25f,
                                 .fromHz = 300,
                                 .toHz = 1200,
                                 .amplitude = 0.5f,
                                 .decay = 6,
                                 .attack = 0.01f,
                                 .roundness = 0.4f};
  const engine::synth::Noise noise{.seconds = 0.25f,
                                   .amplitude = 0.3f,
                                   .attack = 0.02f,
                                   .decay = 9,
                                   .fromHz = 400,
                                   .toHz = 3000,
                                   .seed = 7};
  engine::synth::ClipBuilder toneOnly(0.25f, kRate), noiseOnly(0.25f, kRate);
  toneOnly.Add(tone);
  noiseOnly.Add(noise);
  const std::vector<float> made = toneOnly.Finish(1, 0, 0), madeNoise = noiseOnly.Finish(1, 0, 0);
  // The sound as written down: an exponential glide, a linear rise then an exponential decay,
  // and for the noise a one-pole low-pass whose cut-off glides.
  std::vector<float> toneRef(made.size()), noiseRef(made.size());
  double phase = 0;
  uint32_t state = noise.seed;
  float low = 0;
  for (size_t i = 0; i < made.size(); ++i) {
    const double t = double(i) / kRate, along = t / 0.25;
    const auto envelope = [t](float attack, float decay) {
      return std::min(1.0, t / attack) * std::exp(-decay * t);
    };
    phase += 2 * M_PI * 300 * std::pow(4.0, along) / kRate;
    toneRef[i] =
        float(0.5 * envelope(tone.attack, tone.decay) *
              (std::sin(phase) + 0.6 * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5)));
    state = state * 1664525u + 1013904223u;
    const float white = float(state >> 8) / float(1u << 24) * 2 - 1;
    low += float(1 - std::exp(-2 * M_PI * 400 * std::pow(7.5, along) / kRate)) * (white - low);
    noiseRef[i] = float(0.3 * envelope(noise.attack, noise.decay)) * low;
  }
  const auto normalised = [](std::vector<float> v) {
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    for (float& x : v) x /= peak;
    return v;
  };
  toneRef = normalised(toneRef);
  noiseRef = normalised(noiseRef);
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NEAR(made[i], toneRef[i], 1e-3f) << "tone sample " << i;
    ASSERT_NEAR(madeNoise[i], noiseRef[i], 1e-3f) << "noise sample " << i;
  }
}

TEST(SoundClips, EachIsShortAudibleAndStartsAndEndsInSilence) {
  for (const char* name : {"Bounce", "ButtonClick", "HitRim", "HitNet", "MakeBasket", "MakeSwoosh",
                           "Glitch", "HitGem", "Miss", "Unlock"}) {
    SCOPED_TRACE(name);
    const auto clip = my_sound_clips::Make(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Seconds(), 0.03f);
    EXPECT_LT(clip->Seconds(), 0.8f);
    EXPECT_GT(clip->Peak(), 0.4f);
    EXPECT_LE(clip->Peak(), 0.81f);
    const auto& s = clip->Samples();
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // Faded edges: the first and last half millisecond stay quiet, where a click would be loud.
    for (size_t i = 0; i < 20; ++i) {
      EXPECT_LT(std::fabs(s[i]), 0.25f * clip->Peak());
      EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.05f * clip->Peak());
    }
  }
  EXPECT_FALSE(my_sound_clips::Make("Trumpet"));
}

// The miss is a low sound and the unlock a bright one: counted by zero crossings, the pitch of
// the miss stays under 400 Hz, the unlock's above 700.
TEST(SoundClips, TheMissIsLowAndTheUnlockBright) {
  const auto pitch = [](const char* name) {
    const auto clip = my_sound_clips::Make(name);
    const auto& s = clip->Samples();
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return float(crossings) / 2 / clip->Seconds();
  };
  EXPECT_LT(pitch("Miss"), 400);
  EXPECT_GT(pitch("Unlock"), 700);
}

}  // namespace
