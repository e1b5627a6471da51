// Each thing has one home in the tree: the degrees-to-radians constant (and so every angle
// formula) in the engine's math, the game's looks in src/looks, the tests' temporary folders in
// one helper, and each test in the folder that mirrors what it tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/repository/source_tree.h"

namespace {

namespace fs = std::filesystem;

// Every C++ file under the given parts, by its path from the tree's root, with its text.
std::map<std::string, std::string> Sources(std::initializer_list<const char*> parts) {
  std::map<std::string, std::string> files;
  const fs::path root = BANKSHOT_SOURCE_DIR;
  for (const char* part : parts)
    for (const auto& entry : fs::recursive_directory_iterator(root / part)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      files[fs::relative(entry.path(), root).string()] = text.str();
    }
  return files;
}

bool InsideFolder(const std::string& path, const std::string& folder) {
  return path.rfind(folder + "/", 0) == 0;
}

// The files that hold a text, outside the one folder (or file) allowed to.
std::vector<std::string> Holding(const std::map<std::string, std::string>& files,
                                 const std::string& text, const std::string& home) {
  std::vector<std::string> found;
  for (const auto& [path, content] : files)
    if (content.find(text) != std::string::npos && path != home && !InsideFolder(path, home))
      found.push_back(path);
  return found;
}

std::string Listed(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) text += "\n  " + p;
  return text;
}

TEST(OneHome, TheDegreesToRadiansConstantIsWrittenOnlyInTheEngineMath) {
  const auto files = Sources({"engine", "src"});
  const auto copies = Holding(files, "0.0174532", "engine/math");
  EXPECT_TRUE(copies.empty()) << "use engine::kDegToRad (or the camera's TanHalfFieldOfView):"
                              << Listed(copies);
}

TEST(OneHome, TheGamesLooksLiveInSrcLooks) {
  const auto elsewhere = Holding(Sources({"src"}), "namespace looks", "src/looks");
  EXPECT_TRUE(elsewhere.empty()) << "looks outside src/looks:" << Listed(elsewhere);
}

TEST(OneHome, TestsMakeTemporaryFoldersThroughOneHelper) {
  const auto files = Sources({"tests"});
  std::set<std::string> found;
  for (const char* call : {"mkdtemp", "temp_directory_path"})
    for (const std::string& path : Holding(files, call, "tests/support/temp_folder.h"))
      if (path != "tests/repository/one_home_test.cpp") found.insert(path);
  const std::vector<std::string> copies(found.begin(), found.end());
  EXPECT_TRUE(copies.empty()) << "use test_support::TempFolder (tests/support/temp_folder.h):"
                              << Listed(copies);
}

// tests/engine/X and tests/src/X hold the tests of engine/X and src/X: no test folder mirrors
// nothing, and a test named after a header of one folder sits in that folder's mirror.
TEST(OneHome, TheTestsTreeMirrorsTheSourceTree) {
  const fs::path root = BANKSHOT_SOURCE_DIR;
  std::map<std::string, std::set<std::string>> homesOf;  // header stem → its folders
  for (const auto& [path, _] : Sources({"engine", "src"}))
    if (fs::path(path).extension() == ".h")
      homesOf[fs::path(path).stem().string()].insert(fs::path(path).parent_path().string());
  std::vector<std::string> faults;
  for (const char* part : {"engine", "src"})
    for (const auto& entry : fs::recursive_directory_iterator(root / "tests" / part)) {
      const std::string relative = fs::relative(entry.path(), root / "tests").string();
      if (entry.is_directory() && !fs::is_directory(root / relative))
        faults.push_back("tests/" + relative + " mirrors no folder (there is no " + relative + ")");
      const std::string name = entry.path().filename().string();
      const std::string suffix = "_test.cpp";
      if (!entry.is_regular_file() || name.size() <= suffix.size() ||
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      const auto homes = homesOf.find(name.substr(0, name.size() - suffix.size()));
      if (homes == homesOf.end() || homes->second.size() != 1) continue;
      const std::string home = *homes->second.begin();
      if (fs::path(relative).parent_path().string() != home)
        faults.push_back("tests/" + relative + " tests " + home + ": it goes in tests/" + home);
    }
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

}  // namespace
