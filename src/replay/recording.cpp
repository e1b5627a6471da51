#include "src/replay/recording.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace replay {
namespace {

using nlohmann::ordered_json;

const char* KindName(engine::RawPointerEvent::Kind kind) {
  switch (kind) {
    case engine::RawPointerEvent::Kind::Down:
      return "down";
    case engine::RawPointerEvent::Kind::Move:
      return "move";
    case engine::RawPointerEvent::Kind::Up:
      return "up";
    case engine::RawPointerEvent::Kind::Cancel:
      return "cancel";
  }
  return "?";
}

bool KindOf(const std::string& name, engine::RawPointerEvent::Kind& kind) {
  using K = engine::RawPointerEvent::Kind;
  for (K k : {K::Down, K::Move, K::Up, K::Cancel})
    if (name == KindName(k)) return kind = k, true;
  return false;
}

}  // namespace

uint64_t Recording::FrameCount() const {
  uint64_t n = 0;
  for (const Frames& f : frames) n += f.count;
  return n;
}

std::string ToText(const Recording& r) {
  ordered_json frames = ordered_json::array();
  for (const auto& f : r.frames) frames.push_back({f.count, f.seconds});
  ordered_json touches = ordered_json::array();
  for (const auto& t : r.touches)
    touches.push_back(
        {t.frame, KindName(t.event.kind), t.event.id, t.event.position.x, t.event.position.y});
  ordered_json checkpoints = ordered_json::array();
  for (const auto& c : r.checkpoints) checkpoints.push_back({c.frame, c.hash});
  const ordered_json j = {
      {"format", kFormat},
      {"version", kVersion},
      {"seed", r.seed},
      {"device", r.device},
      {"window", {r.windowWidth, r.windowHeight}},
      {"savedRecord", r.savedRecord ? ordered_json(*r.savedRecord) : ordered_json(nullptr)},
      {"wallStartMs", r.wallStartMs},
      {"frames", frames},
      {"touches", touches},
      {"checkpoints", checkpoints},
  };
  return j.dump() + "\n";
}

std::optional<Recording> FromText(const std::string& text, std::string& error) {
  const ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a replay: the file is not a JSON object";
    return std::nullopt;
  }
  if (j.value("format", "") != kFormat) {
    error = "not a replay: its \"format\" is not \"" + std::string(kFormat) + "\"";
    return std::nullopt;
  }
  if (!j.contains("version") || !j["version"].is_number_integer() ||
      j["version"].get<int>() != kVersion) {
    error = "a replay of format version " + (j.contains("version") ? j["version"].dump() : "?") +
            "; this build plays version " + std::to_string(kVersion) + " only";
    return std::nullopt;
  }
  try {
    Recording r;
    r.seed = j.at("seed").get<uint32_t>();
    r.device = j.at("device").get<std::string>();
    r.windowWidth = j.at("window").at(0).get<int>();
    r.windowHeight = j.at("window").at(1).get<int>();
    if (!j.at("savedRecord").is_null()) r.savedRecord = j["savedRecord"].get<std::string>();
    r.wallStartMs = j.at("wallStartMs").get<int64_t>();
    for (const auto& f : j.at("frames"))
      r.frames.push_back({f.at(0).get<uint64_t>(), f.at(1).get<float>()});
    for (const auto& t : j.at("touches")) {
      Recording::Touch touch{t.at(0).get<uint64_t>(), {}};
      if (!KindOf(t.at(1).get<std::string>(), touch.event.kind))
        throw std::runtime_error("a touch of unknown kind " + t.at(1).dump());
      touch.event.id = t.at(2).get<int64_t>();
      touch.event.position = {t.at(3).get<float>(), t.at(4).get<float>()};
      r.touches.push_back(touch);
    }
    for (const auto& c : j.at("checkpoints"))
      r.checkpoints.push_back({c.at(0).get<uint64_t>(), c.at(1).get<std::string>()});
    if (r.checkpoints.empty()) throw std::runtime_error("it holds no checkpoint");
    return r;
  } catch (const std::exception& e) {
    error = std::string("not a replay: ") + e.what();
    return std::nullopt;
  }
}

std::optional<Recording> ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay '" + path + "'";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Recording> r = FromText(text.str(), error);
  if (!r) error = "'" + path + "' is " + error;
  return r;
}

std::string WriteFile(const Recording& recording, const std::string& path) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + path + "'";
    out << ToText(recording);
    if (!out.flush()) return "cannot write '" + path + "'";
  }
  std::error_code ec;
  std::rename(temporary.c_str(), path.c_str());
  return "";
}

}  // namespace replay
