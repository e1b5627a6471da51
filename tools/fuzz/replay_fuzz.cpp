// The replay reader on arbitrary text. Besides crashes and sanitizer reports it checks the
// reader's promise: a recording, or a reason, never neither and never both; and a recording it
// takes writes back to text that reads back to the very same recording, so every bound it checks
// holds for what the recorder writes too.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<replay::Recording> read = replay::FromText(text, error);
  if (read.has_value() == !error.empty()) {
    std::fprintf(stderr, "the reader returned %s\n",
                 read ? "a recording and a reason" : "neither a recording nor a reason");
    std::abort();
  }
  if (!read) return 0;
  const std::string written = replay::ToText(*read);
  std::string again;
  const std::optional<replay::Recording> reread = replay::FromText(written, again);
  if (!reread || replay::ToText(*reread) != written) {
    std::fprintf(stderr, "a recording read does not survive being written: %s\n%s\n", again.c_str(),
                 written.c_str());
    std::abort();
  }
  return 0;
}
