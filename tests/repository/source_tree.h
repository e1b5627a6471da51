#pragma once
// Where the repository's own files are, for tests that read the tree rather than run the game.

#include <fstream>
#include <sstream>
#include <string>

namespace repository {

inline std::string SourcePath(const std::string& relative) {
  // Appended in place: GCC 12's -O3 array-bounds check misfires on the temporaries of a + chain
  // when the source directory's name is of some lengths.
  std::string path = BANKSHOT_SOURCE_DIR;
  path += '/';
  path += relative;
  return path;
}

// A file's text; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace repository
