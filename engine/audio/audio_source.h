#pragma once
// A sound source on a scene object: one clip, one voice. Play cuts off what this source is playing
// and starts the clip from its beginning (after an optional delay); different sources overlap.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  // 0 is silent, 1 the clip as it was made.
  float volume = 1.0f;

  void Play(float delaySeconds = 0);
  void Stop();
  // Playing or waiting to start.
  bool IsPlaying() const;
  void SetVolume(float v);

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartNow();

  int channel_ = -1;
  bool channelReserved_ = false;
  float delayLeft_ = -1;  // below 0: nothing waiting
};

}  // namespace engine
