#pragma once
// Whole-file reads and writes that a crash cannot tear: a write goes to a temporary file in the
// same folder, is flushed to the disk, renamed over the old file, and the folder is flushed, so
// after any interruption the file holds either its old or its new content.

#include <cstddef>
#include <string>

namespace engine::file_store {

struct ReadResult {
  bool exists = false;  // false: no file at the path (not an error)
  bool ok = false;      // the whole content is in bytes
  std::string bytes;
  std::string error;  // why it could not be read, when it exists but !ok
};

// Reads the file whole; a file longer than maxBytes is refused (ok false) without reading it.
ReadResult Read(const std::string& path, size_t maxBytes);

// Replaces the file's content with bytes, crash-safely. False with the reason on failure; the old
// file is then untouched.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Deletes temporary files an interrupted WriteAtomically of path left behind.
void RemoveLeftovers(const std::string& path);

// Moves an unreadable file out of the way under a new name in its folder, never over another file
// ("<name>.corrupt-<stamp>", with a counter when taken). Returns the new path, or empty with the
// reason.
std::string SetAside(const std::string& path, const std::string& stamp, std::string& error);

// Deletes the file; a missing file is not an error.
bool Remove(const std::string& path, std::string& error);

}  // namespace engine::file_store
