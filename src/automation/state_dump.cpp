/*
 * Collects the game view, the services, the log, the buttons and the data folder into one ordered
 * JSON object and writes it to disk. MakeStateDump only reads; WriteStateDump passes its result to
 * WriteJsonFile, where failures come back as text rather than exceptions.
 */
#include "src/automation/state_dump.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/file_store.h"
#include "src/automation/buttons.h"
#include "src/automation/services_view.h"
#include "src/automation/state_hash.h"

namespace automation {
namespace {

using nlohmann::ordered_json;

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  // The switch has no default, so this serves only a value outside the enumerators.
  return "info";
}

ordered_json LogLines() {
  ordered_json lines = ordered_json::array();
  for (const engine::LogEntry& e : engine::Log::Entries())
    lines.push_back({{"level", LevelName(e.level)}, {"text", e.text}});
  return lines;
}

ordered_json ButtonList(engine::Scene& scene) {
  ordered_json list = ordered_json::array();
  for (const ButtonState& b : DescribeButtons(scene))
    list.push_back({{"name", b.name}, {"active", b.active}, {"pressable", b.pressable}});
  return list;
}

}  // namespace

ordered_json DataFolderNames(const std::string& dataDir) {
  std::vector<std::string> names;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  if (!dataDir.empty())
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
      names.push_back(entry.path().filename().string() + (entry.is_directory(ec) ? "/" : ""));
  // Directory order is unspecified, so without the sort two equal folders could give different
  // dumps.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

ordered_json Gravity() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::TryCurrent();
  // Becomes JSON null, which tells a missing physics world from zero gravity.
  if (!world) return nullptr;
  const engine::Vec3 g = world->Gravity();
  return {g.x, g.y, g.z};
}

}  // namespace

// Both app and game must be set, as they are used without a test. The object keeps the order of
// insertion, so moving a line here moves that member in the dump.
ordered_json MakeStateDump(const DumpSources& s) {
  const GameView& game = *s.game;
  ordered_json dump;
  dump["state"] = game.State();
  dump["instructions"] = game.Instructions();
  dump["score"] = game.Score();
  dump["frame"] = s.app->Clock().FrameCount();
  // The game's own seconds: they stand still while an advert covers the game.
  dump["time"] = s.app->Clock().Time();
  dump["record"] = game.Record();
  dump["balls"] = game.Balls();
  dump["startBall"] = game.StartBall();
  dump["hoop"] = game.Hoop();
  dump["gravity"] = Gravity();
  dump["line"] = game.Line();
  dump["gem"] = game.Gem();
  dump["windows"] = game.Windows();
  dump["labels"] = game.Labels();
  dump["sounds"] = game.Sounds();
  dump["ads"] = AdsState();
  dump["leaderboard"] = LeaderboardState();
  dump["shares"] = Shares();
  dump["urls"] = OpenedUrls();
  dump["log"] = LogLines();
  dump["buttons"] = ButtonList(s.app->GetScene());
  dump["files"] = DataFolderNames(s.dataDir);
  dump["rounds"] = game.Rounds();
  dump["roundsDropped"] = game.RoundsDropped();
  dump["chooser"] = game.Chooser();
  dump["options"] = game.Options();
  dump["hash"] = StateHash(game);
  return dump;
}

std::string WriteStateDump(const DumpSources& sources, const std::string& path) {
  return WriteJsonFile(MakeStateDump(sources), path);
}

// Text that is not valid UTF-8, in a log line or a file name for instance, is written with
// replacement characters; the default handler would throw. Other non-ASCII characters stay as they
// are, and the indent of two puts members on lines of their own.
std::string WriteJsonFile(const ordered_json& json, const std::string& path) {
  std::string error;
  if (!engine::file_store::WriteAtomically(
          path, json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n", error))
    return "cannot write '" + path + "': " + error;
  return "";
}

}  // namespace automation
