#pragma once
// Whole-file reads and writes that a crash cannot tear: a write goes to a temporary file in the
// same folder, is flushed to the disk, renamed over the old file, and the folder is flushed, so
// after any interruption the file holds either its old or its new content. Every file the game
// writes (the record, dumps, recordings, screenshots) goes through here, so none of them replaces
// what is not a plain file or follows a link planted for its temporary file.

#include <cstddef>
#include <string>

namespace engine::file_store {

struct ReadResult {
  bool exists = false;  // false: no file at the path (not an error)
  bool ok = false;      // the whole content is in bytes
  std::string bytes;
  std::string error;  // why it could not be read, when it exists but !ok
};

enum class Source {
  FileOnly,      // anything but a regular file is refused, without waiting on it (a pipe)
  FileOrStream,  // a pipe or a device is read too, up to the limit (a file named by the player)
};

// Reads the file whole; more than maxBytes is refused (ok false) without reading it all.
ReadResult Read(const std::string& path, size_t maxBytes, Source source = Source::FileOnly);

// Replaces the file's content with bytes, crash-safely. A symbolic link at path is written
// through to the file it leads to (and stays a link); a link to nothing, a folder, a device or a
// pipe at path is refused. The temporary file is made afresh, never through a link, and is gone
// again after a failure. False with the reason on failure; the old file is then untouched.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Why WriteAtomically(path) would be refused, as far as can be told without writing (no folder,
// no permission, something that is not a file in the way), or empty. Opens nothing.
std::string OutputProblem(const std::string& path);

// Deletes temporary files an interrupted WriteAtomically of path left behind.
void RemoveLeftovers(const std::string& path);

// Moves an unreadable file out of the way under a new name in its folder, never over another file
// ("<name>.corrupt-<stamp>", with a counter when taken). Returns the new path, or empty with the
// reason.
std::string SetAside(const std::string& path, const std::string& stamp, std::string& error);

// Writes bytes (a file's content as it was read) to a new file beside path, named as SetAside
// names it, and leaves path alone. Returns the new path, or empty with the reason.
std::string KeepCopy(const std::string& path, const std::string& bytes, const std::string& stamp,
                     std::string& error);

// Deletes the file; a missing file is not an error.
bool Remove(const std::string& path, std::string& error);

}  // namespace engine::file_store
