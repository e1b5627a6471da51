// Replaces the file named on the command line again and again, until killed. Each content is a
// JSON object whose length depends on its counter, so a torn file shows as bad JSON or a count
// that does not match the list.

#include <string>

#include "engine/storage/file_store.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 0;; ++i) {
    std::string list;
    for (int k = 0; k < i % 7; ++k)
      list += std::string(k ? "," : "") + "\"ball_" + std::to_string(i) + "\"";
    const std::string text = "{\"count\":" + std::to_string(i % 7) + ",\"balls\":[" + list + "]}";
    std::string error;
    if (!engine::file_store::WriteAtomically(argv[1], text, error)) return 1;
  }
}
