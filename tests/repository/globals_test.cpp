// Every mutable static of the engine and the game is either a service, a scene singleton or one of
// the few process-wide things docs/architecture.md declares with its reason: a new one fails here
// until it is moved into the scene, the renderer or a service, or declared there.

#include <gtest/gtest.h>

#include <cctype>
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

struct Global {
  std::string file;
  int line = 0;
  std::string name;
  std::string text;
};

using repository::ReadFile;

// The text with raw string literals (shader sources) blanked, lines kept.
std::string WithoutRawStrings(std::string text) {
  for (size_t at = text.find("R\""); at != std::string::npos; at = text.find("R\"", at + 2)) {
    const size_t open = text.find('(', at);
    if (open == std::string::npos) break;
    // Appended, not ")" + ...: GCC 12 warns falsely on a literal + a temporary string.
    std::string close = ")";
    close.append(text, at + 2, open - at - 2).append("\"");
    const size_t end = text.find(close, open);
    if (end == std::string::npos) break;
    for (size_t i = open; i < end; ++i)
      if (text[i] != '\n') text[i] = ' ';
    at = end;
  }
  return text;
}

// Statics that are variables (not functions, not constants), and variables defined at the start
// of a line outside any function (namespace scope).
std::vector<Global> GlobalsOf(const std::string& file, const std::string& text) {
  static const std::regex isStatic(R"(^\s*static\s+(inline\s+)?(.*)$)");
  static const std::regex isConstant(
      R"(^\s*static\s+(inline\s+)?(const|constexpr|thread_local)\b)");
  static const std::regex atNamespaceScope(
      R"(^(?!(static|const|constexpr|using|namespace|template|struct|class|union|enum|typedef|return|extern|inline|friend)\b)[A-Za-z_][\w:<>,*& ]*[\s*&][A-Za-z_]\w*\s*(=[^(]*|\{[^}]*\})?;\s*$)");
  static const std::regex name(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$)");
  std::vector<Global> found;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // Cheap first: a static, or a line at namespace scope that ends a declaration.
    const bool maybe =
        line.find("static") != std::string::npos ||
        (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])) && line.back() == ';');
    if (!maybe) continue;
    std::string declarator;
    std::smatch m;
    if (std::regex_match(line, m, isStatic) && !std::regex_search(line, isConstant)) {
      declarator = m[2].str().substr(0, m[2].str().find_first_of("={;"));
      if (declarator.find('(') != std::string::npos) continue;  // a function
    } else if (std::regex_match(line, atNamespaceScope)) {
      declarator = line.substr(0, line.find_first_of("={;"));
    } else {
      continue;
    }
    if (std::regex_search(declarator, m, name)) found.push_back({file, number, m[1].str(), line});
  }
  return found;
}

// The declared globals: (file, name) from the table whose heading is "| global | where | why".
std::set<std::pair<std::string, std::string>> Declared(const std::string& document) {
  std::set<std::pair<std::string, std::string>> declared;
  std::istringstream lines(document);
  bool inTable = false;
  static const std::regex backticked("`([^`]+)`");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| global | where |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (line.rfind("|", 0) != 0) inTable = false;
    if (!inTable) continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 2) continue;
    std::vector<std::string> names, where;
    for (std::sregex_iterator i(cells[0].begin(), cells[0].end(), backticked), e; i != e; ++i)
      names.push_back((*i)[1].str());
    for (std::sregex_iterator i(cells[1].begin(), cells[1].end(), backticked), e; i != e; ++i)
      where.push_back((*i)[1].str());
    for (const std::string& file : where)
      for (const std::string& n : names) declared.insert({file, n});
  }
  return declared;
}

std::vector<Global> TreeGlobals() {
  std::vector<Global> all;
  const fs::path root = BANKSHOT_SOURCE_DIR;
  for (const char* part : {"engine", "src"})
    for (const auto& entry : fs::recursive_directory_iterator(root / part)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const std::vector<Global> found = GlobalsOf(fs::relative(entry.path(), root).string(),
                                                  WithoutRawStrings(ReadFile(entry.path())));
      all.insert(all.end(), found.begin(), found.end());
    }
  return all;
}

TEST(Globals, EveryProcessWideStaticIsDeclaredWithTheServices) {
  const auto declared = Declared(ReadFile(repository::SourcePath("docs/architecture.md")));
  ASSERT_FALSE(declared.empty()) << "no table of globals in docs/architecture.md";
  const std::vector<Global> globals = TreeGlobals();
  ASSERT_GT(globals.size(), 5u) << "the tree's statics were not found";
  std::string undeclared;
  for (const Global& g : globals)
    if (!declared.count({g.file, g.name}))
      undeclared += "\n  " + g.file + ":" + std::to_string(g.line) + ": " + g.text;
  EXPECT_TRUE(undeclared.empty())
      << "process-wide statics that docs/architecture.md does not declare (move each into the "
         "scene, the renderer or a service, or add it to the table of globals with its reason):"
      << undeclared;
}

// What the finder takes for a global and what it leaves.
TEST(Globals, TheFinderTellsVariablesFromFunctionsConstantsAndShaderText) {
  const std::string text = WithoutRawStrings(R"code(
namespace {
uint32_t lastId = 0;
std::atomic<int> receivedSignal{0};
constexpr float kStep = 0.02f;
const char* kName = "x";
}  // namespace
std::vector<int>& List() {
  static std::vector<int> items;
  static const std::regex pattern("x");
  return items;
}
struct S {
  static inline T* current_ = nullptr;
  static inline const char key = 0;
  static T& Get() { return *current_; }
  static void Reset();
};
const char* shader = R"(
uniform mat4 u_model;
out vec4 fragColor;
)";
)code");
  std::vector<std::string> names;
  for (const Global& g : GlobalsOf("f.cpp", text)) names.push_back(g.name);
  EXPECT_EQ(names, (std::vector<std::string>{"lastId", "receivedSignal", "items", "current_"}));
}

}  // namespace
