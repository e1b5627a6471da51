#include "src/replay/replay_start.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/core/my_saved_data.h"

namespace replay {
namespace fs = std::filesystem;

Recording StartOf(const engine::HostOptions& options, const engine::DeviceProfile* device,
                  const std::string& dataFolder) {
  Recording r;
  r.seed = options.app.seed;
  if (device) r.device = device->name;
  r.windowWidth = options.window.width;
  r.windowHeight = options.window.height;
  if (!dataFolder.empty()) {
    std::ifstream in(fs::path(dataFolder) / MySavedData::kSaveFileName, std::ios::binary);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      r.savedRecord = text.str();
    }
  }
  return r;
}

void ApplyScreen(const Recording& recording, engine::WindowOptions& window) {
  window.device = recording.device.empty() ? nullptr : engine::FindDeviceProfile(recording.device);
  window.width = recording.windowWidth;
  window.height = recording.windowHeight;
}

std::optional<ReplayFolder> ReplayFolder::Prepare(const Recording& recording,
                                                  const std::string& given, std::string& error) {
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
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a data folder for the replay in " + fs::temp_directory_path(ec).string();
      return std::nullopt;
    }
    path = pattern;
  } else {
    fs::create_directories(path, ec);
    if (fs::exists(fs::path(path) / MySavedData::kSaveFileName, ec)) {
      error = "--data-dir " + path +
              " holds a player record, which the replay would overwrite; give an empty folder";
      return std::nullopt;
    }
  }
  ReplayFolder folder(path, temporary);
  if (recording.savedRecord) {
    std::ofstream out(fs::path(path) / MySavedData::kSaveFileName, std::ios::binary);
    out << *recording.savedRecord;
    if (!out.flush()) {
      error = "cannot write the recorded player record into " + path;
      return std::nullopt;
    }
  }
  return folder;
}

ReplayFolder::ReplayFolder(ReplayFolder&& other) noexcept
    : path_(std::move(other.path_)), temporary_(other.temporary_) {
  other.temporary_ = false;
}

ReplayFolder& ReplayFolder::operator=(ReplayFolder&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(temporary_, other.temporary_);
  return *this;
}

ReplayFolder::~ReplayFolder() {
  if (!temporary_) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace replay
