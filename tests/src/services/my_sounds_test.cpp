#include "src/services/my_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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
