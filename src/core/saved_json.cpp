#include "src/core/saved_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/log.h"
#include "src/core/my_saved_data.h"

namespace saved_json {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Replaces every byte that does not start or continue a valid UTF-8 sequence with U+FFFD, so the
// parser sees valid text and the damage stays inside the one string that had it. Returns whether
// anything was replaced.
bool RepairUtf8(std::string& text) {
  std::string out;
  bool changed = false;
  size_t i = 0;
  const size_t n = text.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < n) {
    const unsigned char c = byte(i);
    size_t length = 0;
    uint32_t lowest = 0;
    if (c < 0x80)
      length = 1;
    else if ((c & 0xE0) == 0xC0)
      length = 2, lowest = 0x80;
    else if ((c & 0xF0) == 0xE0)
      length = 3, lowest = 0x800;
    else if ((c & 0xF8) == 0xF0)
      length = 4, lowest = 0x10000;
    bool valid = length > 0 && i + length <= n;
    uint32_t code = length == 1 ? c : (c & (0xFF >> (length + 1)));
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (byte(i + k) & 0xC0) == 0x80;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    valid = valid && (length == 1 || code >= lowest) && code <= 0x10FFFF &&
            !(code >= 0xD800 && code <= 0xDFFF);
    if (valid) {
      if (changed) out.append(text, i, length);
      i += length;
      continue;
    }
    if (!changed) out.assign(text, 0, i);
    changed = true;
    out += kReplacement;
    ++i;
  }
  if (changed) text = std::move(out);
  return changed;
}

// A float's shortest text that reads back to the same single-precision value, as a JSON number.
// The fewest significant digits that read back: one C library call per length tried, since not
// every C++ library the game is built with (the browser's) has std::to_chars for floats.
double ShortestFloat(float value) {
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return std::strtod(buffer, nullptr);
}

void Skip(const char* member, const std::string& why) {
  engine::Log::Warning(std::string("Player record: ") + member + " " + why + "; kept as it was");
}

void ReadBool(const nlohmann::json& json, const char* member, bool& field) {
  const auto it = json.find(member);
  if (it == json.end()) return;
  if (it->is_boolean())
    field = it->get<bool>();
  else
    Skip(member, "is not true or false");
}

void ReadInt32(const nlohmann::json& json, const char* member, int32_t& field) {
  const auto it = json.find(member);
  if (it == json.end()) return;
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  if (it->is_number_integer() && !it->is_number_unsigned()) {
    const int64_t v = it->get<int64_t>();
    if (v >= lowest && v <= highest)
      field = int32_t(v);
    else
      Skip(member, "is outside the 32-bit range");
  } else if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    if (v <= uint64_t(highest))
      field = int32_t(v);
    else
      Skip(member, "is outside the 32-bit range");
  } else if (it->is_number_float()) {
    const double v = it->get<double>();
    if (std::isfinite(v) && v == std::floor(v) && v >= lowest && v <= highest)
      field = int32_t(v);
    else
      Skip(member, "is not a whole number in the 32-bit range");
  } else {
    Skip(member, "is not a number");
  }
}

}  // namespace

nlohmann::ordered_json Members(const MySavedData& r) {
  nlohmann::ordered_json json;
  json["AppWasRated"] = r.AppWasRated;
  json["SoundIsOn"] = r.SoundIsOn;
  json["BestScore"] = r.BestScore;
  json["Gems"] = r.Gems;
  json["InstructionsShownOnce"] = r.InstructionsShownOnce;
  json["myUnlockedBalls"] = r.myUnlockedBalls;
  json["DurationUI"] = ShortestFloat(r.DurationUI);
  json["InstructionsShown"] = r.InstructionsShown;
  return json;
}

std::string Text(const MySavedData& record) {
  return Members(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Read(MySavedData& r, const nlohmann::json& json) {
  if (!json.is_object()) return;
  ReadBool(json, "AppWasRated", r.AppWasRated);
  ReadBool(json, "SoundIsOn", r.SoundIsOn);
  ReadInt32(json, "BestScore", r.BestScore);
  ReadInt32(json, "Gems", r.Gems);
  ReadBool(json, "InstructionsShownOnce", r.InstructionsShownOnce);
  if (const auto it = json.find("myUnlockedBalls"); it != json.end()) {
    if (it->is_array()) {
      std::vector<std::string> balls;
      for (const auto& entry : *it) {
        if (!entry.is_string()) {
          Skip("myUnlockedBalls entry", "is not text");
          continue;
        }
        const std::string& id = entry.get_ref<const std::string&>();
        // A replacement mark comes from bytes that were not UTF-8: no ball has such an ID.
        if (id.find(kReplacement) != std::string::npos) {
          Skip("myUnlockedBalls entry", "is not valid UTF-8 text");
          continue;
        }
        balls.push_back(id);
      }
      r.myUnlockedBalls = std::move(balls);
    } else {
      Skip("myUnlockedBalls", "is not a list");
    }
  }
  if (const auto it = json.find("DurationUI"); it != json.end()) {
    // Beyond a minute the interface would look frozen; a negative time means nothing.
    const double v = it->is_number() ? it->get<double>() : -1;
    if (v >= 0 && v <= 60)
      r.DurationUI = float(v);
    else
      Skip("DurationUI", "is not a number of seconds between 0 and 60");
  }
  ReadBool(json, "InstructionsShown", r.InstructionsShown);
  // ModalWindowsActive: windows of an earlier run mean nothing to this one, so any is ignored.
}

std::string Apply(MySavedData& record, const std::string& bytes) {
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    text.erase(0, 3);
    engine::Log::Warning("Player record: the file starts with a byte-order mark; read without it");
  }
  if (RepairUtf8(text))
    engine::Log::Warning("Player record: the file holds bytes that are not UTF-8");
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return bytes.empty() ? "the file is empty" : "the file is not JSON";
  if (!json.is_object()) return "the file is not a JSON object";
  Read(record, json);
  return {};
}

}  // namespace saved_json
