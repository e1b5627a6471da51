#include "engine/storage/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::file_store {
namespace {

std::string Reason(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Closes on every path out of a function.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotAFile(const std::string& path, mode_t mode) {
  return path + " is " + KindOf(mode) + ", not a regular file";
}

// Where a write to path lands: path, or the file a symbolic link there leads to. exists tells
// whether that file is there; info is its state then. False with the reason when nothing may be
// written there.
bool Destination(const std::string& path, std::string& target, struct stat& info, bool& exists,
                 std::string& error) {
  target = path;
  exists = false;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = Reason("cannot look at", path);
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
      // Writing would create a file wherever the link points: refused, not followed.
      error = path + " is a symbolic link to nothing that can be written (" + std::strerror(errno) +
              ")";
      return false;
    }
    target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &info) != 0) {
      error = Reason("cannot look at", target);
      return false;
    }
  }
  if (!S_ISREG(info.st_mode)) {
    error = NotAFile(path, info.st_mode);
    return false;
  }
  exists = true;
  return true;
}

// A new file beside base, made exclusively and never through a link: "<base><suffix>", with a
// counter appended while the name is taken. The descriptor, or -1 with the reason.
int CreateFresh(const std::string& base, std::string& made, std::string& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = Reason("cannot create", made);
      return -1;
    }
  }
  error = "no free name for a new file beside " + base;
  return -1;
}

void SyncFolder(const std::string& file) {
  FileDescriptor folder{::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
}

}  // namespace

ReadResult Read(const std::string& path, size_t maxBytes, Source source) {
  ReadResult result;
  // Without blocking: opening a pipe that has no writer would otherwise wait for ever.
  const int flags = O_RDONLY | O_CLOEXEC | (source == Source::FileOnly ? O_NONBLOCK : 0);
  FileDescriptor file{::open(path.c_str(), flags)};
  if (file.fd < 0) {
    result.exists = errno != ENOENT;
    if (result.exists) result.error = Reason("cannot open", path);
    return result;
  }
  result.exists = true;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    result.error = Reason("cannot measure", path);
    return result;
  }
  const bool stream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
  if (!S_ISREG(info.st_mode) && !(stream && source == Source::FileOrStream)) {
    result.error = NotAFile(path, info.st_mode);
    return result;
  }
  if (!stream && size_t(info.st_size) > maxBytes) {
    result.error = path + " is " + std::to_string(info.st_size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " such a file may hold";
    return result;
  }
  // A stream's length is known only at its end: read until then, or one byte past the limit.
  result.bytes.resize(stream ? std::min(maxBytes + 1, size_t(1) << 16) : size_t(info.st_size));
  size_t done = 0;
  while (done < result.bytes.size()) {
    const ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = Reason("cannot read", path);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;  // the end (a file that shrank while reading: take what is there)
    done += size_t(n);
    if (stream && done == result.bytes.size() && done <= maxBytes)
      result.bytes.resize(std::min(maxBytes + 1, done * 2));
  }
  result.bytes.resize(done);
  if (done > maxBytes) {
    result.bytes.clear();
    result.error =
        path + " gives more than the " + std::to_string(maxBytes) + " bytes such a file may hold";
    return result;
  }
  result.ok = true;
  return result;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  std::string target;
  struct stat existing {};
  bool exists = false;
  if (!Destination(path, target, existing, exists, error)) return false;
  // Unique per process and call, so two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  std::string temporary;
  FileDescriptor file{
      CreateFresh(target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++),
                  temporary, error)};
  if (file.fd < 0) return false;
  // The file keeps the permissions it had.
  if (exists) ::fchmod(file.fd, existing.st_mode & 07777);
  const bool written = WriteAll(file.fd, bytes.data(), bytes.size()) && ::fsync(file.fd) == 0;
  if (!written) error = Reason("cannot write", temporary);
  if (::close(file.Release()) != 0 && written) {
    error = Reason("cannot close", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = Reason("cannot replace", target);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on the disk.
  SyncFolder(target);
  return true;
}

std::string OutputProblem(const std::string& path) {
  if (path.empty()) return "no file name was given";
  std::string target, error;
  struct stat info {};
  bool exists = false;
  if (!Destination(path, target, info, exists, error)) return error;
  if (exists && ::access(target.c_str(), W_OK) != 0) return "no permission to overwrite " + target;
  const std::string folder = FolderOf(target);
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(folderInfo.st_mode)) return folder + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "no permission to write in the folder " + folder;
  return "";
}

void RemoveLeftovers(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0)
      std::filesystem::remove(entry.path(), ec);
}

std::string SetAside(const std::string& path, const std::string& stamp, std::string& error) {
  const std::string base = path + ".corrupt-" + stamp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    // link() refuses an existing target, so nothing already set aside is overwritten.
    if (::link(path.c_str(), target.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        error = Reason("cannot remove", path);
        ::unlink(target.c_str());
        return {};
      }
      return target;
    }
    if (errno == EEXIST) continue;
    // Folders and file systems without hard links: rename, after checking the name is free.
    if (::access(target.c_str(), F_OK) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    error = Reason("cannot move aside", path);
    return {};
  }
  error = "no free name to keep " + path + " aside";
  return {};
}

std::string KeepCopy(const std::string& path, const std::string& bytes, const std::string& stamp,
                     std::string& error) {
  std::string copy;
  FileDescriptor file{CreateFresh(path + ".corrupt-" + stamp, copy, error)};
  if (file.fd < 0) return {};
  bool kept = WriteAll(file.fd, bytes.data(), bytes.size()) && ::fsync(file.fd) == 0;
  if (!kept) error = Reason("cannot write", copy);
  if (::close(file.Release()) != 0 && kept) {
    error = Reason("cannot close", copy);
    kept = false;
  }
  if (!kept) {
    ::unlink(copy.c_str());
    return {};
  }
  SyncFolder(copy);
  return copy;
}

bool Remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = Reason("cannot delete", path);
  return false;
}

}  // namespace engine::file_store
