/*
 * Captures what a run starts from and sets it up again for playback. StartOf fills the opening
 * fields of a recording, ApplyScreen copies the screen back into the window options, and
 * ReplayFolder::Prepare puts the recorded save file into a data folder. A ReplayFolder made
 * without a given path owns its folder and deletes it when destroyed, so it has to live as long as
 * the replay uses that path.
 */
#include "src/replay/replay_start.h"

#include <cstdlib>
#include <filesystem>

#include "engine/storage/file_store.h"
#include "src/core/input_limits.h"
#include "src/core/my_saved_data.h"

namespace replay {
namespace fs = std::filesystem;

// The wall clock's start, the frames, touches and checkpoints keep their defaults here; reading
// back refuses a recording that still has no checkpoint.
Recording StartOf(const engine::HostOptions& options, const engine::DeviceProfile* device,
                  const std::string& dataFolder) {
  Recording r;
  r.seed = options.app.seed;
  if (device) r.device = device->name;
  r.windowWidth = options.window.width;
  r.windowHeight = options.window.height;
  if (!dataFolder.empty()) {
    // What the record itself will read: a file it refuses is no record to start from either.
    const engine::file_store::ReadResult file =
        engine::file_store::Read((fs::path(dataFolder) / MySavedData::kSaveFileName).string(),
                                 input_limits::kLargestSaveFile);
    if (file.ok) r.savedRecord = file.bytes;
  }
  return r;
}

void ApplyScreen(const Recording& recording, engine::WindowOptions& window) {
  // An unknown name would give null, the same as the default window; Prepare is what refuses it.
  window.device = recording.device.empty() ? nullptr : engine::FindDeviceProfile(recording.device);
  window.width = recording.windowWidth;
  window.height = recording.windowHeight;
}

std::optional<ReplayFolder> ReplayFolder::Prepare(const Recording& recording,
                                                  const std::string& given, std::string& error) {
  // Checked before any folder is made, so this refusal leaves nothing behind on disk.
  if (!recording.device.empty() && !engine::FindDeviceProfile(recording.device)) {
    error = "the replay was recorded on the phone profile '" + recording.device +
            "', which this build does not know";
    return std::nullopt;
  }
  std::error_code ec;
  std::string path = given;
  const bool temporary = given.empty();
  if (temporary) {
    std::string pattern = (fs::temp_directory_path(ec) / "bankshot-replay-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and pattern
    // then holds the real path.
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a data folder for the replay in " + fs::temp_directory_path(ec).string();
      return std::nullopt;
    }
    path = pattern;
  } else {
    fs::create_directories(path, ec);
    // Anything under the record's name, a link to nowhere too: the replay would write through it.
    if (fs::symlink_status(fs::path(path) / MySavedData::kSaveFileName, ec).type() !=
        fs::file_type::not_found) {
      error = "--data-dir " + path + " holds a " + MySavedData::kSaveFileName +
              ", which the replay would overwrite; give an empty folder";
      return std::nullopt;
    }
  }
  // Made before the write: if that fails, the early return destroys this object and a temporary
  // folder goes with it.
  ReplayFolder folder(path, temporary);
  std::string written;
  if (recording.savedRecord &&
      !engine::file_store::WriteAtomically((fs::path(path) / MySavedData::kSaveFileName).string(),
                                           *recording.savedRecord, written)) {
    error = "cannot write the recorded player record into " + path + ": " + written;
    return std::nullopt;
  }
  return folder;
}

ReplayFolder::ReplayFolder(ReplayFolder&& other) noexcept
    : path_(std::move(other.path_)), temporary_(other.temporary_) {
  // Only one object may own the folder, or the moved-from one would delete it while the other is
  // still in use.
  other.temporary_ = false;
}

// Swapping hands this object's former folder to other, which removes it, if temporary, when it is
// destroyed.
ReplayFolder& ReplayFolder::operator=(ReplayFolder&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(temporary_, other.temporary_);
  return *this;
}

ReplayFolder::~ReplayFolder() {
  if (!temporary_) return;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace replay
