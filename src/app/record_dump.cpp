/*
 * The record and the sounds come straight from their singletons as JSON; the file list is built
 * here from the current data folder as it stands on disk at the call.
 */
#include "src/app/record_dump.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/storage/data_folder.h"
#include "engine/storage/file_store.h"
#include "src/core/input_limits.h"
#include "src/core/my_saved_data.h"
#include "src/services/my_sounds.h"

namespace app {

nlohmann::ordered_json RecordForDump() {
  return MySavedData::Instance()->ToDumpJson();
}

nlohmann::ordered_json FilesForDump() {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  const engine::DataFolder* folder = engine::DataFolder::TryCurrent();
  if (!folder) return files;
  std::vector<std::filesystem::directory_entry> entries;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an end iterator, so the answer is the same
  // empty array as with no current folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder->Path(), ec))
    if (entry.is_regular_file(ec)) entries.push_back(entry);
  // Directory iteration has no specified order; sorting by name keeps two dumps of the same folder
  // comparable.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : entries) {
    nlohmann::ordered_json file;
    const std::string name = entry.path().filename().string();
    file["name"] = name;
    file["bytes"] = entry.file_size(ec);
    // Parsing with exceptions off yields a discarded value on bad text; the entry keeps its name
    // either way.
    if (name == MySavedData::kSaveFileName) {
      const auto read =
          engine::file_store::Read(entry.path().string(), input_limits::kLargestSaveFile);
      // Only text the dump can carry: a file still holding broken bytes shows its size alone.
      if (read.ok && !nlohmann::json::parse(read.bytes, nullptr, false).is_discarded())
        file["text"] = read.bytes;
    }
    files.push_back(std::move(file));
  }
  return files;
}

nlohmann::ordered_json SoundsForDump() {
  return MySounds::Instance()->PlayedSounds();
}

}  // namespace app
