#include "engine/storage/file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
namespace store = engine::file_store;

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = temp.Path(); }
  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test_support::TempFolder temp{"store"};
  fs::path dir;
};

TEST_F(FileStoreTest, ReadTellsMissingFromEmptyFromTooLarge) {
  const std::string path = (dir / "f").string();
  EXPECT_FALSE(store::Read(path, 10).exists);
  std::ofstream(path) << "";
  auto empty = store::Read(path, 10);
  EXPECT_TRUE(empty.exists && empty.ok && empty.bytes.empty());
  std::ofstream(path) << "0123456789A";
  auto large = store::Read(path, 10);
  EXPECT_TRUE(large.exists);
  EXPECT_FALSE(large.ok);
  EXPECT_NE(large.error.find("more than"), std::string::npos);
}

TEST_F(FileStoreTest, WriteReplacesWholeAndAFailureKeepsTheOldFile) {
  const std::string path = (dir / "f").string();
  std::string error;
  ASSERT_TRUE(store::WriteAtomically(path, "a long first content", error));
  ASSERT_TRUE(store::WriteAtomically(path, "short", error));
  EXPECT_EQ(Slurp(path), "short");
  EXPECT_FALSE(store::WriteAtomically((dir / "gone" / "f").string(), "x", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileStoreTest, SetAsideNeverOverwritesAnEarlierOne) {
  const std::string path = (dir / "f").string();
  std::string error;
  std::ofstream(path) << "first";
  const std::string one = store::SetAside(path, "stamp", error);
  std::ofstream(path) << "second";
  const std::string two = store::SetAside(path, "stamp", error);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  EXPECT_NE(one, two);
  EXPECT_EQ(Slurp(one), "first");
  EXPECT_EQ(Slurp(two), "second");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileStoreTest, KillingAWriterAtAnyMomentLeavesAWholeFile) {
  const std::string path = (dir / "record.json").string();
  std::string error;
  ASSERT_TRUE(store::WriteAtomically(path, R"({"count":0,"balls":[]})", error));
  std::mt19937 random(5);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  for (int round = 0; round < 300; ++round) {
    char* args[] = {const_cast<char*>(CRASH_WRITER), const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, CRASH_WRITER, nullptr, nullptr, args, environ), 0);
    ::usleep(useconds_t(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string text = Slurp(path);
    const auto json = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(json.is_object()) << "round " << round << ": " << text;
    ASSERT_EQ(json["balls"].size(), json["count"].get<size_t>()) << "round " << round;
  }
  store::RemoveLeftovers(path);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
