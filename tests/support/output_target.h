#pragma once
// What can already stand where a tool is told to write a file: the cases the careful writer
// tells apart, planted the same way by the unit tests and the end-to-end tests.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test_support {

enum class OutputTarget { Nothing, File, LinkToFile, LinkToNothing, Pipe, Folder, PlantedPart };

// Makes `kind` at `path`. Links point at `linkTarget` (a file for LinkToFile, nothing for
// LinkToNothing); PlantedPart is a link at the writer's temporary name pointing at `linkTarget`,
// which must not be written.
inline void PlantOutputTarget(OutputTarget kind, const std::filesystem::path& path,
                              const std::filesystem::path& linkTarget) {
  namespace fs = std::filesystem;
  switch (kind) {
    case OutputTarget::Nothing:
      break;
    case OutputTarget::File:
      std::ofstream(path) << "old";
      break;
    case OutputTarget::LinkToFile:
      std::ofstream(linkTarget) << "old";
      fs::create_symlink(linkTarget, path);
      break;
    case OutputTarget::LinkToNothing:
      fs::create_symlink(linkTarget, path);
      break;
    case OutputTarget::Pipe:
      if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a pipe at " + path.string());
      break;
    case OutputTarget::Folder:
      fs::create_directories(path);
      break;
    case OutputTarget::PlantedPart:
      fs::create_symlink(linkTarget, path.string() + ".part");
      break;
  }
}

}  // namespace test_support
