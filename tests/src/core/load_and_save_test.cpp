/*
 * Checks that byte strings and JSON objects written to named files can be read back, and how each
 * kind of failure reaches the caller. An unreadable file gives a false result and a log entry,
 * while a forbidden file name or broken JSON text handed in directly throws. The first test clears
 * the log between its two cases so that their counts stay apart.
 */
#include "src/core/load_and_save.h"

#include "tests/src/core/record_fixture.h"

namespace {
using engine::Log;
using engine::LogLevel;

using LoadAndSaveTest = RecordFixture;

TEST_F(LoadAndSaveTest, MissingAndEmptyFilesLoadAsNoneWithTheirMessage) {
  EXPECT_FALSE(LoadAndSave::LoadFromFile("nothing.bin"));
  EXPECT_EQ(Log::Entries().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Info, "LOAD FROM FILE ERROR: FILE DOES NOT EXIST"), 1);
  Log::Clear();
  LoadAndSave::SaveBytesToFile("", "empty.bin");
  EXPECT_FALSE(LoadAndSave::LoadFromFile("empty.bin"));
  EXPECT_EQ(Log::Count(LogLevel::Info, "LOAD FROM FILE ERROR: FILE LENGTH 0"), 1);
}

TEST_F(LoadAndSaveTest, ObjectsRoundTripAndBadInputIsRefused) {
  const nlohmann::json object = {{"level", 3}, {"name", "moon"}};
  LoadAndSave::SaveToFile(object, "obj.bin");
  EXPECT_EQ(LoadAndSave::LoadFromFile("obj.bin"), object);
  LoadAndSave::SaveBytesToFile("\xff\x01", "junk.bin");
  EXPECT_FALSE(LoadAndSave::LoadFromFile("junk.bin"));
  ASSERT_EQ(Log::Entries().size(), 1u);
  // Searching with rfind from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(Log::Entries()[0].text.rfind("LOAD FROM FILE EXCEPTION ", 0), 0u);
  EXPECT_THROW(LoadAndSave::FilePath("../outside"), std::invalid_argument);
  EXPECT_THROW(LoadAndSave::SaveToFile(object, ".."), std::invalid_argument);
}

TEST_F(LoadAndSaveTest, RecordCopiesThroughJson) {
  MySavedData& from = Boot();
  from.Gems = 9;
  from.myUnlockedBalls = {"x"};
  MySavedData copy;
  LoadAndSave::LoadFrom(copy, from);
  EXPECT_EQ(copy.Gems, 9);
  EXPECT_EQ(copy.myUnlockedBalls, from.myUnlockedBalls);
  EXPECT_THROW(LoadAndSave::LoadJson(copy, "{"), nlohmann::json::parse_error);
}

}  // namespace
