#pragma once
// The folder the app keeps its files in (the player record, screenshots). The game's start sets
// it from the command line or from the platform's per-user folder for the app; while none is
// running, nothing is read from or written to disk.

#include <string>

#include "engine/base/service.h"

namespace engine {

class DataFolder : public Service<DataFolder> {
 public:
  // Makes the folder if it is missing; the path is used as given.
  explicit DataFolder(std::string path);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& Path() const { return path_; }
  // path joined with name; name is a bare file name.
  std::string FilePath(const std::string& name) const;

  // The platform's per-user folder for this app (created if missing), or empty with the reason.
  static std::string PlatformFolder(const char* organisation, const char* app, std::string& error);
  // Why path cannot be a data folder (a file in the way, no permission to write in it), making it
  // when it is missing; empty when it can be one.
  static std::string Problem(const std::string& path);

  // Why the latest save of the player's progress did not reach the disk, or empty: set by a save
  // that failed, cleared by one that worked, so the app can end with a failure when its quit's
  // save failed.
  void SetUnsaved(std::string reason) { unsaved_ = std::move(reason); }
  const std::string& Unsaved() const { return unsaved_; }

 private:
  std::string path_;
  std::string unsaved_;
};

}  // namespace engine
