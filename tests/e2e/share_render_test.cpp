// Sharing from the end window, drawn for real in the offscreen window: the shared picture is the
// frame the player saw, kept in the data folder under a name from the game's clock, and the text
// is the game's own.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "tests/e2e/bankshot_process.h"

namespace {

using json = nlohmann::ordered_json;

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

Picture ReadPng(const std::string& path) {
  Picture p;
  int channels = 0;
  p.rgb.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3));
  return p;
}

// The share of pixels with a channel off by more than 40 of 255, in the first rows (all of them
// by default).
double DifferingShare(const Picture& a, const Picture& b, int rows = -1) {
  const size_t pixels = size_t(a.width) * size_t(rows < 0 ? a.height : rows);
  size_t differing = 0;
  for (size_t i = 0; i < pixels; ++i)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a.rgb.get()[i * 3 + c]) - int(b.rgb.get()[i * 3 + c])) > 40) {
        ++differing;
        break;
      }
  return double(differing) / double(pixels);
}

// "yyyy-MM-dd-HHmmss.png" read back as local time.
std::time_t NamedTime(const std::string& name) {
  std::tm t{};
  if (!strptime(name.c_str(), "%Y-%m-%d-%H%M%S", &t)) return 0;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(EndToEndDrawn, AShareFromTheEndWindowKeepsTheDrawnFrameAndTheScoreText) {
  e2e::TempFolder data, shots;
  std::ofstream(data.File("gamesavedata.json")) << R"({"InstructionsShownOnce":true})";
  const std::string before = shots.File("before_share.png");
  // A day ahead on the game's clock, after the game (so no advert takes a press): the picture's
  // name must follow that clock, not the machine's.
  json steps = json::parse(R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"press": "PlayButton"},
      {"until": "ball:rising", "timeout": 2},
      {"finger_down": [-6, 0]},
      {"finger_up": true},
      {"until": "state:End", "timeout": 8},
      {"wait": 1},
      {"clock_minutes": 1440}])");
  steps.push_back({{"screenshot", before}});
  for (const char* step :
       {R"({"press": "EndShareButton"})", R"({"wait": 0.2})", R"({"dump": "shared.json"})"})
    steps.push_back(json::parse(step));
  const std::time_t started = std::time(nullptr);
  const e2e::RunResult run = e2e::RunScript(steps, data.Path(), 1, {}, /*draw=*/true);
  const std::time_t finished = std::time(nullptr);
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const json& shared = run.Dump("shared.json");
  ASSERT_EQ(shared["shares"].size(), 1u) << shared["log"];
  const std::string file = shared["shares"][0]["file"];
  EXPECT_EQ(shared["shares"][0]["text"],
            "I just got 0 points playing Bankshot! Can you beat my score?\n"
            "https://play.google.com/store/apps/details?id=com.quellmoor.bankshot");

  // In the data folder, named from the clock.
  const std::string name = file.substr(file.rfind('/') + 1);
  EXPECT_EQ(file, std::filesystem::absolute(data.File(name)).string());
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d-\d{6}\.png)"))) << name;
  const std::time_t named = NamedTime(name);
  EXPECT_GE(named, started + 86400 - 2) << name;
  EXPECT_LE(named, finished + 86400 + 60) << name;  // plus the game's own seconds
  const json& files = shared["files"];
  EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << files;

  // The game's frame as drawn: the size of the screen, and the end window as it stood a moment
  // before the press (only the drifting scenery and the pressed button may differ). The banner
  // along the bottom edge is the ad network's, drawn over the game, and is not in the picture.
  const Picture picture = ReadPng(file), seen = ReadPng(before);
  ASSERT_TRUE(picture.rgb && seen.rgb);
  ASSERT_EQ(picture.width, seen.width);
  ASSERT_EQ(picture.height, seen.height);
  const int aboveBanner = picture.height * 9 / 10;
  EXPECT_LT(DifferingShare(picture, seen, aboveBanner), 0.02);
  auto bottomRowDiffers = [&] {
    const size_t row = size_t(picture.height - 1) * picture.width * 3;
    int differing = 0;
    for (int i = 0; i < picture.width * 3; ++i)
      differing += std::abs(int(picture.rgb.get()[row + i]) - int(seen.rgb.get()[row + i])) > 40;
    return differing > picture.width;
  };
  EXPECT_TRUE(bottomRowDiffers()) << "the banner is in the picture";
}

// A full disk (a file size limit fails writes the same way): the share's picture and a screenshot
// cannot be written, so neither leaves an empty or partial picture, the share goes nowhere, and
// the reason is said.
TEST(EndToEndDrawn, OnAFullDiskNoPictureIsLeftAndNothingIsShared) {
  e2e::TempFolder data, shots;
  json steps = json::parse(R"([
      {"until": "state:Intro", "timeout": 2},
      {"wait": 0.6},
      {"press": "ShareButton"},
      {"wait": 0.2},
      {"dump": "shared.json"}])");
  steps.push_back({{"screenshot", shots.File("shot.png")}});
  e2e::ProcessOptions process;
  process.fileSizeLimit = 32 << 10;  // room for the record and the dumps, not for a picture
  const e2e::RunResult run = e2e::RunScript(steps, data.Path(), 1, {}, /*draw=*/true, process);
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_NE(run.errors.find("could not write the screenshot"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("File too large"), std::string::npos) << run.errors;
  const json& shared = run.Dump("shared.json");
  EXPECT_TRUE(shared["shares"].empty()) << shared["shares"];
  bool said = false;
  for (const auto& line : shared["log"])
    said |= line["text"].get<std::string>().find("NOTHING WAS SHARED") != std::string::npos;
  EXPECT_TRUE(said) << shared["log"];
  for (const std::string& folder : {data.Path(), shots.Path()})
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find(".png"), std::string::npos) << "left behind: " << name;
    }
}

}  // namespace
