#include "engine/storage/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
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

}  // namespace

ReadResult Read(const std::string& path, size_t maxBytes) {
  ReadResult result;
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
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
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
    return result;
  }
  if (size_t(info.st_size) > maxBytes) {
    result.error = path + " is " + std::to_string(info.st_size) + " bytes, more than a record of " +
                   std::to_string(maxBytes) + " can be";
    return result;
  }
  result.bytes.resize(size_t(info.st_size));
  size_t done = 0;
  while (done < result.bytes.size()) {
    const ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = Reason("cannot read", path);
      return result;
    }
    if (n == 0) break;  // shrank while reading: take what is there
    done += size_t(n);
  }
  result.bytes.resize(done);
  result.ok = true;
  return result;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  // Unique per process and call, so two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (file.fd < 0) {
    error = Reason("cannot create", temporary);
    return false;
  }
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
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on the disk.
  FileDescriptor folder{::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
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

bool Remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = Reason("cannot delete", path);
  return false;
}

}  // namespace engine::file_store
