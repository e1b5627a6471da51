#pragma once
// Where the repository's own files are, for tests that read the tree rather than run the game.

#include <string>

namespace repository {

inline std::string SourcePath(const std::string& relative) {
  return std::string(BANKSHOT_SOURCE_DIR) + "/" + relative;
}

}  // namespace repository
