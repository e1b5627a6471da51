#pragma once
// The player record, the data folder's files and the sounds played, as JSON for the automation
// interface's state dump.

#include <nlohmann/json.hpp>

namespace app {

// Every field of the record, the two in-memory dates included ("yyyy-MM-dd-HHmmss").
nlohmann::ordered_json RecordForDump();
// The data folder's files by name, with their size; the save file's text as well.
nlohmann::ordered_json FilesForDump();
// The effects started so far, oldest first ("Bounce", "HitRim", "MakeBasket"...).
nlohmann::ordered_json SoundsForDump();

}  // namespace app
