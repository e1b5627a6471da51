/*
 * Turns a recording into one line of JSON and back, and carries that text to and from disk.
 * Writing is ToText followed by one atomic file write. Reading passes the text through a nesting
 * check, the parse, and the format and version tests before Read pulls every field through a small
 * range or type checker. A checker that fails throws Bad, which FromText turns into an empty
 * result with a reason. The inner lists are positional, so the order of values in ToText and the
 * indexes in Read must change together.
 */
#include "src/replay/recording.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/flow/wall_clock.h"
#include "engine/storage/file_store.h"
#include "src/core/input_limits.h"

namespace replay {
namespace {

using nlohmann::ordered_json;

// These words are the file's own spelling of each kind and KindOf matches against them, so
// changing one makes recordings that hold such a touch unreadable.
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

// Inverts KindName by trying each kind, which keeps the spellings in one place. With no match,
// kind is left as it was.
bool KindOf(const std::string& name, engine::RawPointerEvent::Kind& kind) {
  using K = engine::RawPointerEvent::Kind;
  // A new kind needs an entry here as well as in the switch above, or it would be written but not
  // read back.
  for (K k : {K::Down, K::Move, K::Up, K::Cancel})
    if (name == KindName(k)) return kind = k, true;
  return false;
}

}  // namespace

// Adds up the run lengths: runs of 3 and 2 frames give 5, and no runs give 0.
uint64_t Recording::FrameCount() const {
  uint64_t n = 0;
  for (const Frames& f : frames) n += f.count;
  return n;
}

std::string ToText(const Recording& r) {
  ordered_json frames = ordered_json::array();
  // The float widens to a double exactly and is written with enough digits to read back the same,
  // so the cast in Read restores the very frame length. 120 frames of half a second become
  // [120,0.5].
  for (const auto& f : r.frames) frames.push_back({f.count, f.seconds});
  ordered_json touches = ordered_json::array();
  for (const auto& t : r.touches)
    touches.push_back(
        {t.frame, KindName(t.event.kind), t.event.id, t.event.position.x, t.event.position.y});
  ordered_json checkpoints = ordered_json::array();
  for (const auto& c : r.checkpoints) checkpoints.push_back({c.frame, c.hash});
  // The outer braces make a JSON object because each entry is a pair led by a string; the inner
  // lists begin with a number and become arrays.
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

namespace {

// A field the file holds wrongly: which, and what it must be.
struct Bad {
  // The end of a sentence: FromText puts "not a replay: " in front of it.
  std::string what;
};

// The result refers into j, so j must outlive it. A member that is present but null is returned
// like any other, which Read needs for "savedRecord".
const ordered_json& Member(const ordered_json& j, const char* name) {
  const auto it = j.find(name);
  if (it == j.end()) throw Bad{std::string("it has no \"") + name + "\""};
  return *it;
}

// A whole number from lowest to highest, written as one (1.0 is not: the recorder never writes
// it so, and a float could not hold every frame number).
int64_t Whole(const ordered_json& v, int64_t lowest, int64_t highest, const std::string& name) {
  // Stays false for anything but a whole number, so text, null and 1.0 all end in the throw below.
  bool inRange = false;
  int64_t value = 0;
  // Tested first because is_number_integer is true for unsigned values too. The comparison is made
  // unsigned, before the cast, so a number beyond int64_t cannot wrap into range; it needs highest
  // to be zero or more.
  if (v.is_number_unsigned()) {
    inRange = v.get<uint64_t>() <= uint64_t(highest);
    value = inRange ? int64_t(v.get<uint64_t>()) : 0;
  } else if (v.is_number_integer()) {
    value = v.get<int64_t>();
    inRange = value >= lowest && value <= highest;
  }
  // The unsigned branch has only compared with highest, so lowest is tested here: a window width
  // of 0 arrives with inRange true and is refused because 0 is less than 1.
  if (!inRange || value < lowest)
    throw Bad{name + " must be a whole number from " + std::to_string(lowest) + " to " +
              std::to_string(highest) + ", not " + input_limits::Excerpt(v.dump())};
  return value;
}

double Real(const ordered_json& v, double lowest, double highest, const std::string& name) {
  // What is not a number becomes NaN, which fails both comparisons below. Written as "below lowest
  // or above highest", the test would let NaN through.
  const double value = v.is_number() ? v.get<double>() : std::nan("");
  if (!(value >= lowest && value <= highest))
    throw Bad{name + " must be a number from " + ordered_json(lowest).dump() + " to " +
              ordered_json(highest).dump() + ", not " + input_limits::Excerpt(v.dump())};
  return value;
}

// The limit counts bytes, not characters. The length is looked at through a reference, so an
// oversized text is not copied out first.
std::string String(const ordered_json& v, size_t longest, const std::string& name) {
  if (!v.is_string() || v.get_ref<const std::string&>().size() > longest)
    throw Bad{name + " must be text of at most " + std::to_string(longest) + " bytes, not " +
              input_limits::Excerpt(v.dump())};
  return v.get<std::string>();
}

// A size of 0 means a list of any length, the empty one included. The result refers to v itself.
const ordered_json& List(const ordered_json& v, size_t size, const std::string& name) {
  if (!v.is_array() || (size > 0 && v.size() != size))
    throw Bad{name + " must be a list" + (size > 0 ? " of " + std::to_string(size) : "") +
              ", not " + input_limits::Excerpt(v.dump())};
  return v;
}

// Bounds that keep a replay finite and its numbers inside what the game computes with: about
// three weeks of frames, a frame no longer than a minute, dates the wall clock can add to.
constexpr int64_t kMostFrames = 100'000'000;
constexpr double kLongestFrame = 60;
constexpr double kFarthestTouch = 1e6;
constexpr int64_t kLargestSide = 16384;
// In bytes, and shared by the device's name and the checkpoint hashes, so a longer hash format
// needs a larger bound.
constexpr size_t kLongestName = 64;

// The bare count is used as milliseconds, so this relies on DateTime's time points counting in
// them.
int64_t EpochMs(int year, int month, int day) {
  return engine::DateTime::FromParts(year, month, day).Time().time_since_epoch().count();
}

// Expects an object whose format and version FromText has already matched. The first field that
// fails throws, so a half-filled recording never gets out; keys it does not ask for are ignored.
Recording Read(const ordered_json& j) {
  Recording r;
  r.seed = uint32_t(Whole(Member(j, "seed"), 0, 0xffffffffLL, "\"seed\""));
  r.device = String(Member(j, "device"), kLongestName, "\"device\"");
  const ordered_json& window = List(Member(j, "window"), 2, "\"window\"");
  r.windowWidth = int(Whole(window[0], 1, kLargestSide, "the window's width"));
  r.windowHeight = int(Whole(window[1], 1, kLargestSide, "the window's height"));
  const ordered_json& saved = Member(j, "savedRecord");
  // Null means there was no save file, while an empty string is a save file without bytes. A
  // missing key is neither and has already been refused by Member.
  if (!saved.is_null())
    r.savedRecord = String(saved, input_limits::kLargestSaveFile, "\"savedRecord\"");
  r.wallStartMs =
      Whole(Member(j, "wallStartMs"), EpochMs(1, 1, 1), EpochMs(9999, 12, 31), "\"wallStartMs\"");
  int64_t frameCount = 0;
  for (const auto& f : List(Member(j, "frames"), 0, "\"frames\"")) {
    const std::string name = "a \"frames\" entry";
    // The length must be settled before f[0] and f[1]: indexing a const JSON list past its end is
    // undefined.
    List(f, 2, name);
    const int64_t count = Whole(f[0], 1, kMostFrames, name + "'s count");
    const double seconds = Real(f[1], 0, kLongestFrame, name + "'s seconds");
    // Each count is at most 100,000,000 and the sum is tested after every addition, so it cannot
    // overflow. Runs of 60,000,000 and 50,000,000 reach 110,000,000 and are refused at the second.
    frameCount += count;
    if (frameCount > kMostFrames)
      throw Bad{"it holds more than " + std::to_string(kMostFrames) + " frames"};
    r.frames.push_back({uint64_t(count), float(seconds)});
  }
  for (const auto& t : List(Member(j, "touches"), 0, "\"touches\"")) {
    const std::string name = "a touch";
    List(t, 5, name);
    Recording::Touch touch{uint64_t(Whole(t[0], 0, kMostFrames, name + "'s frame")), {}};
    // The type is tested before the get, which would otherwise throw the library's own exception,
    // and FromText catches only Bad.
    if (!t[1].is_string() || !KindOf(t[1].get<std::string>(), touch.event.kind))
      throw Bad{"a touch of unknown kind " + input_limits::Excerpt(t[1].dump())};
    touch.event.id = Whole(t[2], std::numeric_limits<int64_t>::min(),
                           std::numeric_limits<int64_t>::max(), name + "'s finger");
    touch.event.position = {float(Real(t[3], -kFarthestTouch, kFarthestTouch, name + "'s x")),
                            float(Real(t[4], -kFarthestTouch, kFarthestTouch, name + "'s y"))};
    r.touches.push_back(touch);
  }
  // A touch or checkpoint past the last frame is read: the replay then says a checkpoint was
  // never reached, which tells more than refusing the file.
  for (const auto& c : List(Member(j, "checkpoints"), 0, "\"checkpoints\"")) {
    List(c, 2, "a checkpoint");
    r.checkpoints.push_back({uint64_t(Whole(c[0], 0, kMostFrames, "a checkpoint's frame")),
                             String(c[1], kLongestName, "a checkpoint's hash")});
  }
  // With none, a replay would compare nothing and DescribeDivergence would report a full match.
  if (r.checkpoints.empty()) throw Bad{"it holds no checkpoint"};
  return r;
}

}  // namespace

// Each refusal fills error and returns nothing; on success error is left untouched.
std::optional<Recording> FromText(const std::string& text, std::string& error) {
  // Before parsing: a value nested thousands deep would exhaust the stack of any walk over it.
  if (const std::string problem = input_limits::NestingProblem(text); !problem.empty()) {
    error = "not a replay: " + problem;
    return std::nullopt;
  }
  // The last argument turns exceptions off, so broken syntax comes back as a discarded value.
  const ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a replay: the file is not a JSON object";
    return std::nullopt;
  }
  const auto format = j.find("format");
  // Tested before the version, so that some other JSON object is called not a replay instead of a
  // replay of an unknown version.
  if (format == j.end() || !format->is_string() || *format != kFormat) {
    error = "not a replay: its \"format\" is not \"" + std::string(kFormat) + "\"";
    return std::nullopt;
  }
  // Exactly the version this build knows: 4294967297 is not 1, though an int would take it so.
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() ||
      (version->is_number_unsigned() ? version->get<uint64_t>() != uint64_t(kVersion)
                                     : version->get<int64_t>() != kVersion)) {
    error = "a replay of format version " +
            (version == j.end() ? std::string("?") : input_limits::Excerpt(version->dump())) +
            "; this build plays version " + std::to_string(kVersion) + " only";
    return std::nullopt;
  }
  try {
    return Read(j);
  } catch (const Bad& bad) {
    error = "not a replay: " + bad.what;
    return std::nullopt;
  }
}

std::optional<Recording> ReadFile(const std::string& path, std::string& error) {
  const engine::file_store::ReadResult file = engine::file_store::Read(
      path, input_limits::kLargestReplay, engine::file_store::Source::FileOrStream);
  if (!file.ok) {
    error = file.exists ? "cannot read the replay: " + file.error
                        : "cannot read the replay '" + path + "': there is no such file";
    return std::nullopt;
  }
  std::optional<Recording> r = FromText(file.bytes, error);
  // The reasons from FromText begin with a noun phrase, "not a replay" or "a replay of format
  // version", so that they read on after "is". A new reason there must do the same.
  if (!r) error = "'" + path + "' is " + error;
  return r;
}

// Success is told by the empty string alone; the call's own result is not used, so a failure shows
// only through the text put in error.
std::string WriteFile(const Recording& recording, const std::string& path) {
  std::string error;
  engine::file_store::WriteAtomically(path, ToText(recording), error);
  return error;
}

}  // namespace replay
