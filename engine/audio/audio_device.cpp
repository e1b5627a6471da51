#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#ifdef ENGINE_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/base/log.h"

namespace engine {

#ifdef ENGINE_QUIET_ALSA
namespace {
// Whether the device opened is said once, in our own log; ALSA's lines about missing cards would
// only clutter the player's terminal.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

AudioDevice::AudioDevice() {
  SetCurrent(this);
#ifdef ENGINE_QUIET_ALSA
  snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // A warning: the player expected sound and should hear why there is none, once.
    Log::Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    Log::Info("Sound is off: the audio driver is SDL's dummy driver");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // A small buffer keeps the delay from a hit to its sound short.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    Log::Warning(std::string("Sound is off: the audio device cannot be opened (") + Mix_GetError() +
                 ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(0);
}

AudioDevice::~AudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (TryCurrent() == this) SetCurrent(nullptr);
}

int AudioDevice::ReserveChannel() {
  if (!open_) return -1;
  if (!free_.empty()) {
    const int channel = free_.back();
    free_.pop_back();
    return channel;
  }
  Mix_AllocateChannels(allocated_ + 1);
  return allocated_++;
}

void AudioDevice::ReleaseChannel(int channel) {
  if (!open_ || channel < 0) return;
  Mix_HaltChannel(channel);
  free_.push_back(channel);
}

}  // namespace engine
