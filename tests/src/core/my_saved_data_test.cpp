/*
 * Follows the player record from the save file into memory and back, with good, missing and
 * damaged files. A test plants a file with WriteSave if it needs one, then calls Boot, which loads
 * the record of a new scene; a pause or a shutdown writes it out again. Time comes from the
 * fixture's clock, which tests move by hand. The damaged-file tests at the end hold the loader to
 * one rule: a value that cannot be read is reported, and the file as it was is kept aside.
 */
#include "src/core/my_saved_data.h"

#include <nlohmann/json.hpp>

#include "tests/src/core/record_fixture.h"

namespace {
using engine::Log;
using engine::LogLevel;

// Compared with the file as text, so the order of members and the way 0.35 is written count too.
// The dates and ModalWindowsActive are part of the dump but not of the save.
constexpr const char* kDefaults =
    R"({"AppWasRated":false,"SoundIsOn":true,"BestScore":0,"Gems":0,"InstructionsShownOnce":false,)"
    R"("myUnlockedBalls":[],"DurationUI":0.35,"InstructionsShown":false})";

using SavedDataTest = RecordFixture;

TEST_F(SavedDataTest, FirstStartHasCreationValuesAndThePauseWritesThemInOrder) {
  MySavedData& r = Boot();
  EXPECT_TRUE(r.SoundIsOn);
  EXPECT_EQ(r.BestScore, 0);
  EXPECT_EQ(r.Gems, 0);
  EXPECT_TRUE(r.myUnlockedBalls.empty());
  EXPECT_FLOAT_EQ(r.DurationUI, 0.35f);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));  // nothing written before a pause
  app.Pause();
  EXPECT_EQ(ReadSave(), kDefaults);
  for (const auto& e : Log::Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

// Members that are in the file replace the creation values, with two exceptions: InstructionsShown
// comes out false although the file says true, and ModalWindowsActive stays empty.
TEST_F(SavedDataTest, LoadOverwritesOnlyPresentMembersAndClearsInstructionsShown) {
  WriteSave(R"({"BestScore":42,"myUnlockedBalls":["ball_fire","ball_moon"],"SoundIsOn":false,)"
            R"("InstructionsShown":true,"ModalWindowsActive":[{"x":1}],"Unknown":5})");
  MySavedData& r = Boot();
  EXPECT_EQ(r.BestScore, 42);
  EXPECT_EQ(r.Gems, 0);  // missing from the file
  EXPECT_FALSE(r.SoundIsOn);
  EXPECT_EQ(r.myUnlockedBalls, (std::vector<std::string>{"ball_fire", "ball_moon"}));
  EXPECT_FALSE(r.InstructionsShown);
  EXPECT_TRUE(r.ModalWindowsActive.empty());
  // Set again by hand to show that resuming clears the flag as well, not only loading.
  r.InstructionsShown = true;
  app.Pause();
  app.Resume();
  EXPECT_FALSE(r.InstructionsShown);
}

TEST_F(SavedDataTest, ChangesReachTheDiskOnlyAtPauseOrQuit) {
  Boot().BestScore = 7;
  app.Pause();
  MySavedData& r = *MySavedData::Instance();
  app.Resume();
  // Held in memory only: ten steps pass without a pause, so the file still says 7.
  r.BestScore = 99;
  for (int i = 0; i < 10; ++i) app.Step(engine::FrameClock::kFixedStep);
  // Killed here: the new scene's record reads what the pause wrote.
  EXPECT_EQ(Boot().BestScore, 7);
  // Boot has put a new record in place, so it is fetched again here instead of going through the
  // earlier reference.
  MySavedData::Instance()->Gems = 3;
  app.Shutdown();
  EXPECT_EQ(nlohmann::json::parse(ReadSave())["Gems"], 3);
}

TEST_F(SavedDataTest, PacingClocksStartAtLoadAndFollowTheWallClock) {
  MySavedData& r = Boot();
  EXPECT_NEAR(r.MyTimeSinceLastInterstitialShown_Minutes(), 0, 1e-4);
  EXPECT_NEAR(r.MyTimeSinceLastRatingRequestShown_Minutes(), 0, 1e-4);
  now = now.AddSeconds(90);
  EXPECT_NEAR(r.MyTimeSinceLastInterstitialShown_Minutes(), 1.5f, 1e-4);
  // From 1.5 minutes, ten minutes back gives -8.5: the elapsed time may go negative and is not
  // clamped to zero.
  now = now.AddMinutes(-10);  // clock set back
  EXPECT_NEAR(r.MyTimeSinceLastRatingRequestShown_Minutes(), -8.5f, 1e-4);
}

TEST_F(SavedDataTest, RatingRequestComesDueOnlyAfterTwoMinutes) {
  MySavedData& r = Boot();
  const engine::DateTime start = r.Date_RatingRequest_Shown;
  now = now.AddMinutes(2);
  r.MyRequestRating(nullptr);  // exactly two minutes does not pass
  EXPECT_EQ(r.Date_RatingRequest_Shown, start);
  now = now.AddMinutes(1);
  // The date moves at three minutes even for a player who has already rated, so the clock restarts
  // whether or not there is anything left to ask.
  r.AppWasRated = true;
  r.MyRequestRating(nullptr);
  EXPECT_EQ(r.Date_RatingRequest_Shown, now);
  // No advert can be shown yet, so the interstitial clock is not reset.
  EXPECT_FALSE(r.MyShowInterstitial());
  EXPECT_EQ(r.Date_Interstitial_Shown, start);
}

TEST_F(SavedDataTest, DumpShowsEveryFieldWithTheDates) {
  MySavedData& r = Boot();
  // The ordered JSON type keeps members in the order they were added, which lets the names be
  // compared as a sequence.
  const nlohmann::ordered_json dump = r.ToDumpJson();
  std::vector<std::string> names;
  for (const auto& [name, value] : dump.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "AppWasRated", "SoundIsOn", "BestScore", "Gems", "InstructionsShownOnce",
                       "myUnlockedBalls", "Date_Interstitial_Shown", "Date_RatingRequest_Shown",
                       "DurationUI", "InstructionsShown", "ModalWindowsActive"}));
  EXPECT_EQ(dump["Date_Interstitial_Shown"], "2024-05-01-120000");
}

TEST_F(SavedDataTest, DeleteDataRemovesTheFileAndAMissingOneIsFine) {
  MySavedData& r = Boot();
  app.Pause();
  r.MyDeleteData();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  r.MyDeleteData();
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
}

TEST_F(SavedDataTest, AFailingSaveIsLoggedAndTheGameGoesOn) {
  MySavedData& r = Boot();
  r.BestScore = 12;
  // Without its directory the save at the next pause must fail. The failure may not escape from
  // Pause or touch the values in memory, so that a later pause can still write 12.
  std::filesystem::remove_all(dir);
  app.Pause();
  EXPECT_EQ(r.BestScore, 12);
  bool logged = false;
  for (const auto& e : Log::Entries())
    logged |= e.level == LogLevel::Error &&
              e.text.find("The player record could not be saved") != std::string::npos;
  EXPECT_TRUE(logged);
  std::filesystem::create_directories(dir);
  app.Resume();
  app.Pause();
  EXPECT_EQ(nlohmann::json::parse(ReadSave())["BestScore"], 12);
}

// A bad file: what survives in the record, whether the file is moved aside, and what the log says.
struct BadFile {
  const char* name;
  std::string bytes;
  int bestScore, gems;
  std::vector<std::string> balls;
  bool setAside;
  // Only a fragment of the warning, looked for anywhere in its text.
  const char* logged;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. It makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class BadSaveFileTest : public RecordFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSaveFileTest, KeepsWhatItCanAndTheNextSaveIsValid) {
  const BadFile& c = GetParam();
  // The file has to be in place before Boot, which is what reads it.
  WriteSave(c.bytes);
  MySavedData& r = Boot();
  EXPECT_EQ(r.BestScore, c.bestScore);
  EXPECT_EQ(r.Gems, c.gems);
  EXPECT_EQ(r.myUnlockedBalls, c.balls);
  bool logged = false;
  for (const auto& e : Log::Entries())
    logged |= e.level == LogLevel::Warning && e.text.find(c.logged) != std::string::npos;
  EXPECT_TRUE(logged) << c.logged;
  for (const auto& e : Log::Entries())
    EXPECT_EQ(e.text.find("kept as it was"), std::string::npos) << e.text;  // it was not
  const auto aside = FilesNamed(".corrupt-");
  if (c.setAside) {
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), c.bytes);  // kept byte for byte
  } else {
    EXPECT_TRUE(aside.empty());
  }
  app.Pause();
  const nlohmann::json saved = nlohmann::json::parse(ReadSave());
  // The full set of eight members is written whatever the bad file held, so a stray name such as
  // BestScorf is not carried over.
  EXPECT_EQ(saved.size(), 8u);
  EXPECT_EQ(saved["BestScore"], c.bestScore);
  EXPECT_EQ(saved["myUnlockedBalls"], c.balls);
}

const std::string kValid = R"({"BestScore":5,"Gems":6,"myUnlockedBalls":["a"]})";

// Each case differs from a good file in one main respect. Truncated stops after 20 characters,
// inside the name Gems, and even the complete BestScore of 5 before the cut is not used. The
// integer cases sit on the edge: 2147483648 and -2147483649 are one step outside, while
// -2147483648 is still accepted. TenMegabytes is valid JSON behind spaces, so only its size can
// refuse it. A byte-order mark alone costs nothing, and that file is not moved aside.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSaveFileTest,
    ::testing::Values(
        BadFile{"Empty", "", 0, 0, {}, true, "the file is empty"},
        BadFile{"Truncated", kValid.substr(0, 20), 0, 0, {}, true, "the file is not JSON"},
        BadFile{"NotJson", "best score: 5", 0, 0, {}, true, "the file is not JSON"},
        BadFile{"Array", "[5,6]", 0, 0, {}, true, "not a JSON object"},
        // A member lost: the record says what it holds instead, and the file goes aside whole.
        BadFile{"WrongTypes",
                R"({"BestScore":"5","Gems":6,"SoundIsOn":1,"myUnlockedBalls":["a",3,null]})",
                0,
                6,
                {"a"},
                true,
                R"(BestScore is not a number ("5"); left at 0)"},
        BadFile{"ScoreAsText",
                R"({"BestScore":"61","Gems":6})",
                0,
                6,
                {},
                true,
                R"(BestScore is not a number ("61"); left at 0)"},
        BadFile{"ScoreWithAFraction",
                R"({"BestScore":61.5,"Gems":6})",
                0,
                6,
                {},
                true,
                "BestScore is not a whole number in the 32-bit range (61.5); left at 0"},
        BadFile{"HugeNumber",
                R"({"BestScore":1e40,"Gems":6})",
                0,
                6,
                {},
                true,
                "BestScore is not a whole number"},
        BadFile{"JustAboveInt32",
                R"({"BestScore":2147483648,"Gems":6})",
                0,
                6,
                {},
                true,
                "BestScore is outside the 32-bit range (2147483648); left at 0"},
        BadFile{"BelowInt32",
                R"({"BestScore":-2147483649,"Gems":-2147483648})",
                0,
                -2147483647 - 1,
                {},
                true,
                "BestScore is outside the 32-bit range"},
        BadFile{"InvalidUtf8Ball",
                "{\"Gems\":6,\"myUnlockedBalls\":[\"a\",\"b\xff\xfe\"]}",
                0,
                6,
                {"a"},
                true,
                "is not valid UTF-8"},
        // A damaged name: the member it was is missing beside one the game does not know.
        BadFile{
            "DamagedName",
            R"({"BestScorf":61,"Gems":6})",
            0,
            6,
            {},
            true,
            R"(BestScore is missing while the file holds a member this game does not know ("BestScorf"); left at 0)"},
        BadFile{"TenMegabytes",
                std::string(10 << 20, ' ') + kValid,
                0,
                0,
                {},
                true,
                "more than the 1048576"},
        BadFile{"NestedDeep",
                "{\"BestScore\":" + std::string(50000, '[') + "}",
                0,
                0,
                {},
                true,
                "deeper than 64"},
        BadFile{"ByteOrderMark", "\xEF\xBB\xBF" + kValid, 5, 6, {"a"}, false, "byte-order mark"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Every single bit flipped in a real save file: the record either reads what the damaged file
// says, member for member, or keeps the file as it was aside and says so. Nothing is lost
// silently, the way a damaged member name once reset the best score without a word.
TEST_F(SavedDataTest, EverySingleBitFlipIsReadAsWrittenOrKeptAsideWithAWord) {
  // Values such as 61, 137 and the sound switched off differ from the creation values, so a member
  // that silently falls back shows up in the comparison.
  const std::string good =
      R"({"AppWasRated":false,"SoundIsOn":false,"BestScore":61,"Gems":137,)"
      R"("InstructionsShownOnce":true,"myUnlockedBalls":["ball_fire"],"DurationUI":0.35,)"
      R"("InstructionsShown":false})";
  size_t silent = 0;
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string bytes = good;
    // Bit 21, for example, is bit 5 of byte 2: it turns the A of AppWasRated into a small a, which
    // leaves valid JSON with an unknown member name.
    bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    // Clears what the previous flip left, or its file set aside would be taken for this one's.
    for (const auto& e : std::filesystem::directory_iterator(dir))
      std::filesystem::remove(e.path());
    WriteSave(bytes);
    Log::Clear();
    const nlohmann::json saved = Boot().ToSaveJson();
    const auto aside = FilesNamed(".corrupt-");
    // First permitted outcome: the damaged file is kept byte for byte and an entry above Info
    // level says so. What the record holds is then not compared.
    if (!aside.empty()) {
      EXPECT_EQ(ReadFile(aside[0]), bytes) << "bit " << bit;
      bool said = false;
      for (const auto& e : Log::Entries())
        said |= e.level != LogLevel::Info && e.text.find(" kept as ") != std::string::npos;
      EXPECT_TRUE(said) << "bit " << bit;
      continue;
    }
    // With exceptions switched off, text that cannot be parsed gives a discarded value, which is
    // not an object. Such a file counts as a silent loss here, because it was not set aside.
    const nlohmann::json file = nlohmann::json::parse(bytes, nullptr, false);
    bool asWritten = file.is_object();
    // InstructionsShown is left out because loading clears it whatever the file says. The contains
    // test must come before the lookup, since reading a missing key of a const JSON object is not
    // allowed.
    for (const char* member : {"AppWasRated", "SoundIsOn", "BestScore", "Gems",
                               "InstructionsShownOnce", "myUnlockedBalls", "DurationUI"})
      asWritten = asWritten && file.contains(member) && saved[member] == file[member];
    if (!asWritten) {
      ++silent;
      ADD_FAILURE() << "bit " << bit << " lost silently: " << bytes;
    }
  }
  EXPECT_EQ(silent, 0u);
}

}  // namespace
