// Reading the player record from the save file's bytes, as the game does before its first frame
// (byte-order mark, UTF-8 repair, JSON, member by member). Besides crashes and sanitizer reports
// it checks that whatever was read saves to a file that reads back whole to the very same record,
// so no input can leave a record that the next save would corrupt.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "src/core/my_saved_data.h"
#include "src/core/saved_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MySavedData record;
  saved_json::Apply(record, bytes);
  const std::string saved = saved_json::Text(record);
  MySavedData reloaded;
  const saved_json::Reading again = saved_json::Apply(reloaded, saved);
  if (!again.Complete() || saved_json::Text(reloaded) != saved) {
    std::fprintf(stderr, "the record read from the input does not survive a save: %s\n%s\n",
                 again.unreadable.empty() && !again.lost.empty() ? again.lost[0].c_str()
                                                                 : again.unreadable.c_str(),
                 saved.c_str());
    std::abort();
  }
  // The log keeps every line in memory; a long run would otherwise grow without end.
  engine::Log::Clear();
  return 0;
}
