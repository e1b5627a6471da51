#pragma once
// The state dump: the game, the interface, the log and the data folder as one JSON object with
// its members in a fixed order, so two dumps of the same run compare line by line.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/app.h"
#include "src/automation/game_view.h"

namespace automation {

struct DumpSources {
  engine::App* app = nullptr;
  const GameView* game = nullptr;
  std::string dataDir;  // empty: no data folder, no files
};

nlohmann::ordered_json MakeStateDump(const DumpSources& sources);

// The names in the data folder, sorted; folders end in "/".
nlohmann::ordered_json DataFolderNames(const std::string& dataDir);

// Writes a JSON value to path, as the record is written (a reader never sees half of one, and
// nothing but a file, or a link to one, is replaced). Returns an explanation when it cannot, else
// empty.
std::string WriteJsonFile(const nlohmann::ordered_json& json, const std::string& path);

// Writes the dump to path (through a temporary file, so a reader never sees half of one). Returns
// an explanation when it cannot, else empty.
std::string WriteStateDump(const DumpSources& sources, const std::string& path);

}  // namespace automation
