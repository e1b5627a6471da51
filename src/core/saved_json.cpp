#include "src/core/saved_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/log.h"
#include "src/core/input_limits.h"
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

// The members the file holds, in their order, and one the game reads but never writes.
constexpr const char* kSavedMembers[] = {
    "AppWasRated",           "SoundIsOn",       "BestScore",  "Gems",
    "InstructionsShownOnce", "myUnlockedBalls", "DurationUI", "InstructionsShown"};
constexpr const char* kIgnoredMember = "ModalWindowsActive";

// Reading one record: what it could not take in, each said once as a warning that is true of the
// record as it now stands.
class Reader {
 public:
  Reader(MySavedData& record, const nlohmann::json& json) : record_(record), json_(json) {}

  std::vector<std::string> TakeLost() { return std::move(lost_); }

  void Lose(const std::string& member, const std::string& why) {
    const std::string now = input_limits::Excerpt(Members(record_)[member].dump());
    Note(member + " " + why + "; left at " + now);
  }
  void Note(const std::string& text) {
    engine::Log::Warning("Player record: " + text);
    lost_.push_back(text);
  }
  std::string Quoted(const nlohmann::json& value) const {
    return " (" + input_limits::Excerpt(value.dump()) + ")";
  }

  const nlohmann::json* Find(const char* member) const {
    const auto it = json_.find(member);
    return it == json_.end() ? nullptr : &*it;
  }

  void Bool(const char* member, bool& field) {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (v->is_boolean())
      field = v->get<bool>();
    else
      Lose(member, "is not true or false" + Quoted(*v));
  }

  void Int32(const char* member, int32_t& field) {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (v->is_number_integer() && !v->is_number_unsigned()) {
      const int64_t n = v->get<int64_t>();
      if (n >= lowest && n <= highest)
        field = int32_t(n);
      else
        Lose(member, "is outside the 32-bit range" + Quoted(*v));
    } else if (v->is_number_unsigned()) {
      const uint64_t n = v->get<uint64_t>();
      if (n <= uint64_t(highest))
        field = int32_t(n);
      else
        Lose(member, "is outside the 32-bit range" + Quoted(*v));
    } else if (v->is_number_float()) {
      const double n = v->get<double>();
      if (std::isfinite(n) && n == std::floor(n) && n >= lowest && n <= highest)
        field = int32_t(n);
      else
        Lose(member, "is not a whole number in the 32-bit range" + Quoted(*v));
    } else {
      Lose(member, "is not a number" + Quoted(*v));
    }
  }

  void Balls(std::vector<std::string>& field) {
    const nlohmann::json* v = Find("myUnlockedBalls");
    if (!v) return;
    if (!v->is_array()) {
      Lose("myUnlockedBalls", "is not a list" + Quoted(*v));
      return;
    }
    std::vector<std::string> balls;
    for (const auto& entry : *v) {
      if (!entry.is_string()) {
        Note("a myUnlockedBalls entry is not text" + Quoted(entry) + "; left out");
        continue;
      }
      const std::string& id = entry.get_ref<const std::string&>();
      // A replacement mark comes from bytes that were not UTF-8: no ball has such an ID.
      if (id.find(kReplacement) != std::string::npos) {
        Note("a myUnlockedBalls entry is not valid UTF-8 text" + Quoted(entry) + "; left out");
        continue;
      }
      balls.push_back(id);
    }
    field = std::move(balls);
  }

  void Duration(float& field) {
    const nlohmann::json* v = Find("DurationUI");
    if (!v) return;
    // Beyond a minute the interface would look frozen; a negative time means nothing.
    const double n = v->is_number() ? v->get<double>() : -1;
    if (n >= 0 && n <= 60)
      field = float(n);
    else
      Lose("DurationUI", "is not a number of seconds between 0 and 60" + Quoted(*v));
  }

  // A member missing is an older file's way (it is left as it is); missing while the file holds
  // names this game does not know, it was most likely damaged into one of them.
  void Missing() {
    std::string unknown;
    for (auto it = json_.begin(); it != json_.end() && unknown.empty(); ++it) {
      bool known = it.key() == kIgnoredMember;
      for (const char* m : kSavedMembers) known = known || it.key() == m;
      if (!known) unknown = input_limits::Excerpt(nlohmann::json(it.key()).dump());
    }
    if (unknown.empty()) return;
    for (const char* m : kSavedMembers)
      if (!Find(m))
        Lose(m,
             "is missing while the file holds a member this game does not know (" + unknown + ")");
  }

 private:
  MySavedData& record_;
  const nlohmann::json& json_;
  std::vector<std::string> lost_;
};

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

std::vector<std::string> Read(MySavedData& r, const nlohmann::json& json) {
  if (!json.is_object()) return {"the record is not a JSON object"};
  Reader reader(r, json);
  reader.Bool("AppWasRated", r.AppWasRated);
  reader.Bool("SoundIsOn", r.SoundIsOn);
  reader.Int32("BestScore", r.BestScore);
  reader.Int32("Gems", r.Gems);
  reader.Bool("InstructionsShownOnce", r.InstructionsShownOnce);
  reader.Balls(r.myUnlockedBalls);
  reader.Duration(r.DurationUI);
  reader.Bool("InstructionsShown", r.InstructionsShown);
  // ModalWindowsActive: windows of an earlier run mean nothing to this one, so any is ignored.
  reader.Missing();
  return reader.TakeLost();
}

Reading Apply(MySavedData& record, const std::string& bytes) {
  Reading reading;
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    text.erase(0, 3);
    engine::Log::Warning("Player record: the file starts with a byte-order mark; read without it");
  }
  if (const std::string deep = input_limits::NestingProblem(text); !deep.empty()) {
    reading.unreadable = "the file is not a record: " + deep;
    return reading;
  }
  const bool repaired = RepairUtf8(text);
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    reading.unreadable = bytes.empty() ? "the file is empty" : "the file is not JSON";
    return reading;
  }
  if (!json.is_object()) {
    reading.unreadable = "the file is not a JSON object";
    return reading;
  }
  // Replaced bytes changed what the file says, wherever they were.
  if (repaired) {
    engine::Log::Warning("Player record: the file holds bytes that are not UTF-8");
    reading.lost.push_back("the file holds bytes that are not UTF-8");
  }
  std::vector<std::string> lost = Read(record, json);
  reading.lost.insert(reading.lost.end(), lost.begin(), lost.end());
  return reading;
}

}  // namespace saved_json
