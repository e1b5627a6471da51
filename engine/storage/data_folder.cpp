/*
 * Holds one folder path for the app and judges whether a path can serve as one. The static helpers
 * need no instance, so a path can be chosen and checked before construction. Constructing then
 * makes the folder and registers the object as the current service, until its destructor withdraws
 * it.
 */
#include "engine/storage/data_folder.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace engine {

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  // Only logged: the object becomes current either way.
  if (ec) Log::Error("Data folder " + path_ + " could not be made: " + ec.message());
  SetCurrent(this);
}

DataFolder::~DataFolder() {
  if (TryCurrent() == this) SetCurrent(nullptr);
}

std::string DataFolder::FilePath(const std::string& name) const {
  return (std::filesystem::path(path_) / name).string();
}

std::string DataFolder::PlatformFolder(const char* organisation, const char* app,
                                       std::string& error) {
  char* path = SDL_GetPrefPath(organisation, app);
  if (!path) {
    error = SDL_GetError();
    return {};
  }
  // Copied first, because the buffer is SDL's and goes back through SDL_free.
  std::string result = path;
  SDL_free(path);
  return result;
}

std::string DataFolder::Problem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, since a missing path can set ec too.
  if (status.type() == fs::file_type::not_found) {
    fs::create_directories(path, ec);
    if (ec) return "'" + path + "' cannot be made: " + ec.message();
  } else if (ec) {
    return "'" + path + "' cannot be looked at: " + ec.message();
  } else if (status.type() != fs::file_type::directory) {
    return "'" + path + "' is not a folder";
  }
  // Creating a file in a folder takes both write and search permission.
  if (::access(path.c_str(), W_OK | X_OK) != 0) return "no permission to write in '" + path + "'";
  return "";
}

}  // namespace engine
