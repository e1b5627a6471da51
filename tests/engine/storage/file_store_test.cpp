#include "engine/storage/file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/output_target.h"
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
  // The names in the folder a temporary file of the writer would have.
  size_t Leftovers() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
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

// What is at the path decides: a file is replaced, a link to a file is written through and stays
// a link, and anything else (a pipe, a folder, a link to nothing) is refused and left as it was.
TEST_F(FileStoreTest, WritesOnlyFilesOrThroughLinksToThem) {
  using At = test_support::OutputTarget;
  const struct {
    At at;
    bool written;
    const char* says;
  } cases[] = {
      {At::Nothing, true, ""},
      {At::File, true, ""},
      {At::LinkToFile, true, ""},
      {At::LinkToNothing, false, "is a symbolic link to nothing"},
      {At::Pipe, false, "is a pipe, not a regular file"},
      {At::Folder, false, "is a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    const fs::path path = dir / "out.json", target = dir / "elsewhere" / "real.json";
    test_support::PlantOutputTarget(c.at, path, target);
    const fs::file_type before = fs::symlink_status(path).type();
    std::string error;
    EXPECT_EQ(store::WriteAtomically(path.string(), "new", error), c.written) << int(c.at);
    EXPECT_EQ(store::OutputProblem(path.string()).empty(), c.written) << int(c.at);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (c.at != At::Nothing) {
      EXPECT_EQ(fs::symlink_status(path).type(), before) << int(c.at);
    }
    if (c.written) {
      EXPECT_EQ(Slurp(path), "new") << int(c.at);
    }
    if (c.at == At::LinkToFile) {
      EXPECT_EQ(Slurp(target), "new");
    }
    if (c.at == At::LinkToNothing) {
      EXPECT_FALSE(fs::exists(target));  // not made through the link
    }
    EXPECT_EQ(Leftovers(), 0u) << int(c.at);
    for (const auto& e : fs::directory_iterator(dir / "elsewhere"))
      EXPECT_EQ(e.path(), target) << "a temporary file was left beside the link's target";
  }
}

// A full disk, as a writer meets it (the file size limit fails the write the same way): the old
// content stays, nothing partial is left, and the reason is the system's.
TEST_F(FileStoreTest, AFullDiskLeavesTheOldFileAndNoPartOfTheNew) {
  const std::string path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(store::WriteAtomically(path, "old", error));
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{4096, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool written = store::WriteAtomically(path, std::string(100000, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(Leftovers(), 0u);
}

// A pipe where a file should be: the reader says so at once instead of waiting for a writer that
// never comes (checked in a child that an alarm ends, so a hang fails the test). A stream the
// player names is read up to the limit, and refused beyond it.
TEST_F(FileStoreTest, APipeIsRefusedAtOnceAndAStreamOnlyUpToTheLimit) {
  const std::string pipe = (dir / "gamesavedata.json").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    const store::ReadResult read = store::Read(pipe, 1000);
    _exit(read.exists && !read.ok && read.error.find("is a pipe") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "the read blocked" : "the read did not refuse the pipe");

  const store::ReadResult endless = store::Read("/dev/zero", 1000, store::Source::FileOrStream);
  EXPECT_TRUE(endless.exists);
  EXPECT_FALSE(endless.ok);
  EXPECT_NE(endless.error.find("more than the 1000 bytes"), std::string::npos) << endless.error;
  EXPECT_FALSE(store::Read("/dev/zero", 1000).ok);  // a device is no file
}

TEST_F(FileStoreTest, KeepCopyLeavesTheFileAndNeverOverwritesAnEarlierCopy) {
  const std::string path = (dir / "f").string();
  std::ofstream(path) << "as it is";
  std::string error;
  const std::string one = store::KeepCopy(path, "as it was", "stamp", error);
  const std::string two = store::KeepCopy(path, "later", "stamp", error);
  ASSERT_FALSE(one.empty()) << error;
  ASSERT_FALSE(two.empty()) << error;
  EXPECT_NE(one, two);
  EXPECT_EQ(Slurp(one), "as it was");
  EXPECT_EQ(Slurp(two), "later");
  EXPECT_EQ(Slurp(path), "as it is");
}

}  // namespace
