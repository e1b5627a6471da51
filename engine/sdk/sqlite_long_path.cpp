/*
 * Gives SQLite a short way to a database in a deep folder: a descriptor of the folder, and a copy
 * of the default VFS that leaves paths through it unresolved. FitsSqlite tells whether this is
 * needed, and Prepare returns the path and VFS name to open with. Each object owns one descriptor,
 * which must stay open as long as the database, while the VFS is shared by the whole process.
 */
#include "engine/sdk/sqlite_long_path.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine::sdk {

namespace {
constexpr const char* kVfsName = "bankshot-folder-descriptor";
constexpr const char* kDescriptorPrefix = "/proc/self/fd/";
// The names SQLite adds to the database's own ("-journal", "-wal", "-shm") and a margin.
constexpr size_t kSuffixRoom = 16;

sqlite3_vfs* SystemVfs() {
  static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  // Other paths go to the system VFS, with its own pointer rather than the copy's.
  if (std::strncmp(name, kDescriptorPrefix, std::strlen(kDescriptorPrefix)) != 0)
    return SystemVfs()->xFullPathname(SystemVfs(), name, size, out);
  if (std::strlen(name) + 1 > size_t(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, std::strlen(name) + 1);
  return SQLITE_OK;
}

// Registered once for the process: SQLite keeps its file layers in a registry of its own.
const char* DescriptorVfs() {
  static std::once_flag once;
  // Static because SQLite keeps the pointer it is given, not a copy.
  static sqlite3_vfs vfs;
  static bool registered = false;
  std::call_once(once, [] {
    sqlite3_vfs* system = SystemVfs();
    if (!system) return;
    vfs = *system;  // its own functions, which find their state through the copy's pAppData
    vfs.zName = kVfsName;
    vfs.pNext = nullptr;
    vfs.xFullPathname = FullPathname;
    registered = sqlite3_vfs_register(&vfs, /*makeDflt=*/0) == SQLITE_OK;
  });
  return registered ? kVfsName : nullptr;
}
}  // namespace

SqliteLongPath::~SqliteLongPath() {
  Release();
}

bool SqliteLongPath::FitsSqlite(const std::string& path) {
  sqlite3_vfs* system = SystemVfs();
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  // With a limit of 512, a full path of 495 bytes fits (495 + 16 = 511) and one of 496 does not.
  return system && !ec && full.size() + kSuffixRoom < size_t(system->mxPathname);
}

bool SqliteLongPath::Prepare(const std::string& folder, const std::string& name, std::string& path,
                             const char*& vfs, std::string& error) {
  Release();
  vfs = DescriptorVfs();
  if (!vfs) {
    error = "no file layer for long paths";
    return false;
  }
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    error = std::string("cannot open the folder: ") + std::strerror(errno);
    return false;
  }
  path = kDescriptorPrefix + std::to_string(folder_) + "/" + name;
  // Tests the descriptor's own entry, not the database, which may not exist yet.
  if (::access((kDescriptorPrefix + std::to_string(folder_)).c_str(), F_OK) != 0) {
    error = "the system has no " + std::string(kDescriptorPrefix);
    Release();
    return false;
  }
  return true;
}

void SqliteLongPath::Release() {
  if (folder_ >= 0) ::close(folder_);
  // Marks the folder as gone, so a second Release cannot close a number the system has since given
  // to another file.
  folder_ = -1;
}

}  // namespace engine::sdk
