// The build presets: every build our own compiler makes treats a warning as an error, the
// optimised one too, so a warning cannot sit in the release output unnoticed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/repository/source_tree.h"

namespace {

using nlohmann::json;

// A preset's cache variable, looked up through the presets it inherits from.
std::string CacheVariable(const json& presets, const json& preset, const std::string& name) {
  if (preset.contains("cacheVariables") && preset["cacheVariables"].contains(name))
    return preset["cacheVariables"][name].get<std::string>();
  if (!preset.contains("inherits")) return {};
  const json parents =
      preset["inherits"].is_array() ? preset["inherits"] : json{preset["inherits"]};
  for (const json& parent : parents)
    for (const json& p : presets)
      if (p["name"] == parent) {
        std::string value = CacheVariable(presets, p, name);
        if (!value.empty()) return value;
      }
  return {};
}

TEST(BuildPresets, EveryGccBuildTreatsWarningsAsErrors) {
  std::ifstream in(repository::SourcePath("CMakePresets.json"));
  ASSERT_TRUE(in) << "no CMakePresets.json";
  const json presets = json::parse(in)["configurePresets"];
  int checked = 0;
  for (const json& preset : presets) {
    if (preset.value("hidden", false)) continue;
    // The fuzz build is clang's, instrumented for libFuzzer, and the browser build is
    // emscripten's clang (a toolchain file): their warnings are not GCC's.
    if (!CacheVariable(presets, preset, "CMAKE_CXX_COMPILER").empty()) continue;
    if (preset.contains("toolchainFile")) continue;
    ++checked;
    EXPECT_EQ(CacheVariable(presets, preset, "BANKSHOT_WERROR"), "ON")
        << "the " << preset["name"] << " preset lets warnings pass";
  }
  EXPECT_GT(checked, 0) << "no GCC preset found";
}

}  // namespace
