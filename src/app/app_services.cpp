/*
 * Turns a folder choice into a DataFolder service: an empty answer from ChooseDataFolder is a
 * valid constructor argument, which leaves folder_ null so that no data folder is registered here.
 */
#include "src/app/app_services.h"

#include "engine/base/log.h"

namespace app {

std::string ChooseDataFolder(const std::string& dataDir) {
  if (!dataDir.empty()) return dataDir;
  std::string error;
  std::string folder = engine::DataFolder::PlatformFolder("", "bankshot", error);
  if (folder.empty())
    engine::Log::Error("No folder for the player's record (" + error +
                       "); progress will not be kept. --data-dir names one.");
  return folder;
}

AppServices::AppServices(const std::string& folder) {
  if (!folder.empty()) folder_ = std::make_unique<engine::DataFolder>(folder);
}

}  // namespace app
