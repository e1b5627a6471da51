/*
 * Stores JSON values as CBOR, and raw bytes, under bare names in the app's data folder. Loading
 * and saving both resolve the name through FilePath first, so a bad name or an absent folder
 * throws even from a load. After that, a load answers most failures with nullopt, while a save
 * throws.
 */
#include "src/core/load_and_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_store.h"

namespace {

// A file of objects is small; reading beyond this is refused as a failure.
constexpr size_t kLargestFile = 64u << 20;

}  // namespace

std::string LoadAndSave::FilePath(const std::string& saveName) {
  // A NUL is refused as well, because c_str() would end the path there and name a different file.
  if (saveName.empty() || saveName == "." || saveName == ".." ||
      saveName.find('/') != std::string::npos || saveName.find('\0') != std::string::npos)
    throw std::invalid_argument("not a bare file name: '" + saveName + "'");
  const engine::DataFolder* folder = engine::DataFolder::TryCurrent();
  if (!folder) throw std::runtime_error("the app has no data folder");
  return folder->FilePath(saveName);
}

std::optional<nlohmann::json> LoadAndSave::LoadFromFile(const std::string& saveName) {
  const std::string path = FilePath(saveName);
  struct stat info {};
  // Only ENOENT counts as missing here; after any other stat failure the read still runs and
  // reports its own error.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    engine::Log::Info("LOAD FROM FILE ERROR: FILE DOES NOT EXIST");
    return std::nullopt;
  }
  const engine::file_store::ReadResult file = engine::file_store::Read(path, kLargestFile);
  if (!file.exists) {  // gone between the two looks
    engine::Log::Info("LOAD FROM FILE ERROR: FILE DOES NOT EXIST");
    return std::nullopt;
  }
  // rfind from position 0 matches only a prefix. This throw stands before the try block, so the
  // catch below cannot turn it into nullopt.
  if (!file.ok && file.error.rfind("cannot open", 0) == 0) throw std::runtime_error(file.error);
  try {
    // Caught just below: other read errors are logged and give nullopt, as malformed CBOR does.
    if (!file.ok) throw std::runtime_error(file.error);
    if (file.bytes.empty()) {
      engine::Log::Info("LOAD FROM FILE ERROR: FILE LENGTH " + std::to_string(file.bytes.size()));
      return std::nullopt;
    }
    return nlohmann::json::from_cbor(file.bytes);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("LOAD FROM FILE EXCEPTION ") + e.what());
    return std::nullopt;
  }
}

void LoadAndSave::SaveToFile(const nlohmann::json& obj, const std::string& saveName) {
  const std::string path = FilePath(saveName);
  std::string error;
  try {
    const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(obj);
    // Success returns here; a failed write and a thrown exception both leave their text in error
    // for the shared log and throw.
    if (engine::file_store::WriteAtomically(path, std::string(bytes.begin(), bytes.end()), error))
      return;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Log::Info("SAVE TO FILE EXCEPTION " + error);
  throw std::runtime_error(error);
}

void LoadAndSave::SaveBytesToFile(const std::string& bytes, const std::string& saveName) {
  std::string error;
  if (!engine::file_store::WriteAtomically(FilePath(saveName), bytes, error))
    throw std::runtime_error(error);
}
