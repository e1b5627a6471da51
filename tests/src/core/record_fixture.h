#pragma once
// A running app with a data folder of its own (a fresh temporary directory per test) and the
// player record in its scene, started the way the game starts it: one frame runs its load.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/storage/data_folder.h"
#include "src/core/my_saved_data.h"
#include "tests/support/temp_folder.h"

class RecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = temp.Path();
    folder = std::make_unique<engine::DataFolder>(dir.string());
    app.Wall().SetSource([this] { return now; });
    engine::Log::Clear();
  }
  void TearDown() override {
    app.Shutdown();
    folder.reset();
  }

  // Puts a record in a new scene and runs the frame that loads it.
  MySavedData& Boot() {
    app.LoadScene(
        [](engine::Scene& s) { s.CreateObject("MySavedData")->AddComponent<MySavedData>(); });
    MySavedData::ResetForTesting();  // the earlier record's destruction marked it gone
    app.Step(engine::FrameClock::kFixedStep);
    return *MySavedData::Instance();
  }
  std::filesystem::path SavePath() const { return dir / MySavedData::kSaveFileName; }
  void WriteSave(const std::string& bytes) const {
    std::ofstream(SavePath(), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string ReadSave() const { return ReadFile(SavePath()); }
  // Files in the folder whose name holds the fragment.
  std::vector<std::filesystem::path> FilesNamed(const std::string& fragment) const {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().find(fragment) != std::string::npos)
        found.push_back(e.path());
    return found;
  }

  test_support::TempFolder temp{"record"};
  std::filesystem::path dir;
  engine::DateTime now = engine::DateTime::FromParts(2024, 5, 1, 12, 0, 0);
  engine::App app;
  std::unique_ptr<engine::DataFolder> folder;
};
