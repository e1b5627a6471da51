#pragma once
// What a recorded run starts from, taken when it is recorded and set up again when it is played
// back: the seed, the screen, and the player record's file in a data folder of the replay's own.

#include <optional>
#include <string>

#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "src/replay/recording.h"

namespace replay {

// The start of a recording: the run's seed and screen, and the save file as it is now.
Recording StartOf(const engine::HostOptions& options, const engine::DeviceProfile* device,
                  const std::string& dataFolder);

// The recorded screen, in place of the command line's.
void ApplyScreen(const Recording& recording, engine::WindowOptions& window);

// The data folder a replay plays in, holding the recorded save file. A folder of its own, gone
// with it, unless one is given: that must not hold a player record, which the replay would
// overwrite.
class ReplayFolder {
 public:
  static std::optional<ReplayFolder> Prepare(const Recording& recording, const std::string& given,
                                             std::string& error);
  ReplayFolder(ReplayFolder&& other) noexcept;
  ReplayFolder& operator=(ReplayFolder&& other) noexcept;
  ~ReplayFolder();
  const std::string& Path() const { return path_; }

 private:
  ReplayFolder(std::string path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}
  std::string path_;
  bool temporary_ = false;
};

}  // namespace replay
