#pragma once
// Private to engine/sdk: a SQLite database in a folder whose path is too long for SQLite's own
// file layer (it refuses full paths over 512 bytes; the system takes 4,096). Such a database is
// opened through a descriptor of its folder, "/proc/self/fd/N/name", with a file layer that is
// SQLite's own except that it takes that short path as it stands instead of resolving it back to
// the long one. The journal and shared-memory files are named from it, so they land beside the
// database as usual, and other processes opening it by its long path share its locks.

#include <string>

namespace engine::sdk {

class SqliteLongPath {
 public:
  SqliteLongPath() = default;
  ~SqliteLongPath();
  SqliteLongPath(const SqliteLongPath&) = delete;
  SqliteLongPath& operator=(const SqliteLongPath&) = delete;

  // Whether SQLite's own file layer can open this path.
  static bool FitsSqlite(const std::string& path);
  // Opens the folder and gives the short path of name in it and the file layer to open it with;
  // false with the reason when the folder cannot be opened or the system has no such paths.
  bool Prepare(const std::string& folder, const std::string& name, std::string& path,
               const char*& vfs, std::string& error);
  // Lets the folder go (after the database is closed).
  void Release();

 private:
  int folder_ = -1;
};

}  // namespace engine::sdk
