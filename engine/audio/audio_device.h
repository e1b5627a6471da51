#pragma once
// The sound output, as an engine service. Opening it never fails the game: with no device the
// game runs silent after one warning (with SDL's dummy driver, chosen on purpose headless, after
// one information line), and sources still go through their motions.

#include <vector>

#include "engine/base/service.h"

namespace engine {

class AudioDevice : public Service<AudioDevice> {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return open_; }
  // A mixer channel of one's own, or -1 when silent. Released channels are handed out again.
  int ReserveChannel();
  void ReleaseChannel(int channel);

 private:
  bool open_ = false;
  int allocated_ = 0;
  std::vector<int> free_;
};

}  // namespace engine
