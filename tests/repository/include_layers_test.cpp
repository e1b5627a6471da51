// Every #include "..." of the tree against the room map of docs/architecture.md: a file includes
// its own folder, the folders its row allows (and what those allow, in turn), and the upward ties
// the game's rules need, named in the same document. The build's include roots keep the engine
// from seeing the game; this keeps each folder inside the engine and the game to its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/repository/source_tree.h"

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the tree's root
  int line = 0;
  std::string target;  // as written between the quotes
};

struct RoomMap {
  std::map<std::string, std::vector<std::string>> mayInclude;  // row → its last column
  std::map<std::string, std::set<std::string>> ties;           // from → to
};

std::vector<std::string> Backticked(const std::string& cell) {
  std::vector<std::string> names;
  static const std::regex name("`([^`]+)`");
  for (std::sregex_iterator m(cell.begin(), cell.end(), name), end; m != end; ++m)
    names.push_back((*m)[1].str());
  return names;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) cells.push_back(cell);
  return cells;
}

// The two tables of the document: the room map (folder, holds, may include) and the ties (from,
// to, why), each found by its heading row.
RoomMap ReadRoomMap(const std::string& document) {
  RoomMap map;
  std::istringstream lines(document);
  enum { None, Rooms, Ties } table = None;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| folder | holds | may include |", 0) == 0) {
      table = Rooms;
      continue;
    }
    if (line.rfind("| from | to | why |", 0) == 0) {
      table = Ties;
      continue;
    }
    if (line.rfind("|", 0) != 0) {
      table = None;
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 3 || Backticked(cells[0]).size() != 1) continue;  // the |---| line
    const std::string from = Backticked(cells[0])[0];
    if (table == Rooms) map.mayInclude[from] = Backticked(cells[2]);
    if (table == Ties)
      for (const std::string& to : Backticked(cells[1])) map.ties[from].insert(to);
  }
  return map;
}

bool Under(const std::string& folder, const std::string& pattern) {
  if (pattern.size() < 2 || pattern.compare(pattern.size() - 2, 2, "/*") != 0)
    return folder == pattern;
  const std::string base = pattern.substr(0, pattern.size() - 2);
  return folder == base || folder.rfind(base + "/", 0) == 0;
}

// The row that speaks for a folder: its own, or the narrowest "part/*" row above it.
std::string RowOf(const RoomMap& map, const std::string& folder) {
  if (map.mayInclude.count(folder)) return folder;
  std::string best;
  for (const auto& [row, _] : map.mayInclude)
    if (Under(folder, row) && row.size() > best.size()) best = row;
  return best;
}

// What a folder may include: its row's names, and theirs in turn; the ties of the folder itself.
std::vector<std::string> Allowed(const RoomMap& map, const std::string& folder) {
  std::vector<std::string> allowed = {folder};
  std::vector<std::string> open = {folder};
  std::set<std::string> seen;
  while (!open.empty()) {
    const std::string row = RowOf(map, open.back());
    open.pop_back();
    if (row.empty() || !seen.insert(row).second) continue;
    for (const std::string& name : map.mayInclude.at(row)) {
      allowed.push_back(name);
      open.push_back(name);
    }
  }
  if (map.ties.count(folder))
    for (const std::string& to : map.ties.at(folder)) allowed.push_back(to);
  return allowed;
}

// What the check finds wrong, one sentence each.
std::vector<std::string> Faults(const RoomMap& map, const std::vector<Include>& includes) {
  std::vector<std::string> faults;
  std::set<std::string> unmapped;
  for (const Include& include : includes) {
    const std::string folder = fs::path(include.file).parent_path().string();
    const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
    if (RowOf(map, folder).empty()) {
      if (unmapped.insert(folder).second)
        faults.push_back("the folder " + folder +
                         " has no row in the room map of docs/architecture.md: add one saying "
                         "what it holds and what it may include");
      continue;
    }
    const std::string target = fs::path(include.target).parent_path().string();
    if (target.empty()) {
      faults.push_back(where + "\"" + include.target +
                       "\" is not written from the tree's root (\"" + folder + "/...\")");
      continue;
    }
    bool allowed = false;
    for (const std::string& name : Allowed(map, folder)) allowed = allowed || Under(target, name);
    if (!allowed)
      faults.push_back(where + folder + " may not include " + include.target +
                       " (the room map of docs/architecture.md lets it include " + folder +
                       " and what its row names; an upward tie the game needs goes in the "
                       "ties table there)");
  }
  return faults;
}

std::vector<Include> IncludesOf(const std::string& relative, std::istream& text) {
  std::vector<Include> includes;
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  int number = 0;
  std::smatch m;
  for (std::string line; std::getline(text, line);) {
    ++number;
    if (line.find("include") == std::string::npos) continue;  // most lines; the regex is slow
    if (std::regex_search(line, m, include)) includes.push_back({relative, number, m[1].str()});
  }
  return includes;
}

std::vector<Include> TreeIncludes() {
  std::vector<Include> all;
  const fs::path root = BANKSHOT_SOURCE_DIR;
  static const std::set<std::string> sources = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  for (const char* part : {"engine", "src", "tests", "bench", "tools"}) {
    if (!fs::exists(root / part)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / part)) {
      if (!entry.is_regular_file() || !sources.count(entry.path().extension().string())) continue;
      std::ifstream in(entry.path());
      const std::vector<Include> found = IncludesOf(fs::relative(entry.path(), root).string(), in);
      all.insert(all.end(), found.begin(), found.end());
    }
  }
  return all;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(IncludeLayers, EveryIncludeOfTheTreeIsOneTheRoomMapAllows) {
  std::ifstream in(repository::SourcePath("docs/architecture.md"));
  std::ostringstream document;
  document << in.rdbuf();
  const RoomMap map = ReadRoomMap(document.str());
  ASSERT_TRUE(map.mayInclude.count("engine/scene")) << "no room map in docs/architecture.md";
  const std::vector<Include> includes = TreeIncludes();
  ASSERT_GT(includes.size(), 100u) << "the tree's includes were not found";
  const std::vector<std::string> faults = Faults(map, includes);
  EXPECT_TRUE(faults.empty()) << faults.size() << " includes against the layers:" << Joined(faults);
}

// A small map and tree in which each kind of fault shows once, and the allowed kinds pass.
TEST(IncludeLayers, TheCheckCatchesUpwardIncludesUnmappedFoldersAndUnrootedPaths) {
  const RoomMap map = ReadRoomMap(R"(
| folder | holds | may include |
|---|---|---|
| `engine/base` | | |
| `engine/scene` | | `engine/base` |
| `engine/platform` | | `engine/scene` |
| `engine/physics` | | `engine/platform` |
| `engine/canvas` | | `engine/platform` |
| `src/core` | | `engine/physics` |
| `src/game` | | `src/core` |
| `src/lines` | | `src/core` |
| `tests/*` | | `engine/*` `src/*` |

| from | to | why |
|---|---|---|
| `src/core` | `src/game` | a tie |
)");
  std::istringstream tree(R"(
#include "engine/scene/scene.h"
#include "engine/base/log.h"
)");
  std::vector<Include> includes = IncludesOf("engine/scene/scene.cpp", tree);
  const auto add = [&](const std::string& file, const std::string& target) {
    includes.push_back({file, 1, target});
  };
  add("engine/scene/component.cpp", "engine/platform/app.h");   // upward in the core
  add("engine/physics/world.cpp", "engine/canvas/canvas.h");    // sideways between backends
  add("engine/physics/world.cpp", "engine/base/log.h");         // two layers down: fine
  add("src/core/record.cpp", "src/game/game_loop.h");           // a named tie: fine
  add("src/game/game_loop.cpp", "engine/base/log.h");           // through src/core: fine
  add("src/lines/line.cpp", "src/game/game_loop.h");            // a tie not named
  add("engine/web/page.cpp", "engine/base/log.h");              // a folder with no row
  add("tests/src/game/game_test.cpp", "src/game/game_loop.h");  // under a part/* row: fine
  add("src/game/game_loop.cpp", "game_loop_private.h");         // not from the root

  const std::string faults = Joined(Faults(map, includes));
  EXPECT_NE(faults.find("engine/scene/component.cpp:1: engine/scene may not include "
                        "engine/platform/app.h"),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("engine/physics may not include engine/canvas/canvas.h"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("src/lines may not include src/game/game_loop.h"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("the folder engine/web has no row in the room map"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("\"game_loop_private.h\" is not written from the tree's root"),
            std::string::npos)
      << faults;
  EXPECT_EQ(Faults(map, includes).size(), 5u) << faults;
}

}  // namespace
