#pragma once
// File and JSON helpers for whatever else the game may want to keep: objects as binary files
// (CBOR) in the data folder, raw bytes, and JSON text. The player record does not use them. Every
// message goes to the debug log at information level.

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

class LoadAndSave {
 public:
  // The data folder joined with saveName. saveName must be a bare file name: one with a folder in
  // it, "." or ".." is refused with std::invalid_argument, so no caller can reach outside.
  static std::string FilePath(const std::string& saveName);

  // The object in the file, or none (missing file, empty file, unreadable content: logged). A
  // file that exists but cannot be opened throws std::runtime_error.
  static std::optional<nlohmann::json> LoadFromFile(const std::string& saveName);
  // Replaces the file with obj; a failure is logged and thrown as std::runtime_error.
  static void SaveToFile(const nlohmann::json& obj, const std::string& saveName);
  static void SaveBytesToFile(const std::string& bytes, const std::string& saveName);

  // Compact JSON of an object: a JSON value as it is, the record through its save members.
  template <class T>
  static std::string SaveJson(const T& obj) {
    if constexpr (std::is_same_v<T, nlohmann::json>)
      return obj.dump();
    else
      return obj.ToSaveJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  template <class T>
  static std::string SaveToString(const T& save) {
    return SaveJson(save);
  }
  // Overwrites obj from json text; text that is not JSON throws nlohmann::json::parse_error.
  template <class T>
  static void LoadJson(T& obj, const std::string& json) {
    const nlohmann::json parsed = nlohmann::json::parse(json);
    if constexpr (std::is_same_v<T, nlohmann::json>)
      obj = parsed;
    else
      obj.FromSaveJson(parsed);
  }
  template <class T>
  static void LoadFromString(T& load, const std::string& json) {
    LoadJson(load, json);
  }
  template <class T>
  static void LoadFrom(T& load, const T& from) {
    LoadJson(load, SaveJson(from));
  }
};
