#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Runs a write and expects it to fail with a message naming the path.
void ExpectWriteFails(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomically(path, bytes);
    ADD_FAILURE() << "the write to " << path << " succeeded";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

TEST(WriteFileAtomically, CreatesAndReplacesKeepingTheFileMode) {
  TempFolder folder;
  const std::string path = folder.File("puzzle.vdk");
  WriteFileAtomically(path, "first\r\n");
  EXPECT_EQ(ReadBytes(path), "first\r\n");
  ::chmod(path.c_str(), 0640);
  WriteFileAtomically(path, "");
  EXPECT_EQ(ReadBytes(path), "");
  WriteFileAtomically(path, "second\r\n");
  EXPECT_EQ(ReadBytes(path), "second\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.EntryCount(), 1);  // no temporary file left behind
}

// Permissions do not stop root, so the failures are made in ways that
// stop every user: no such folder, a folder in the way, a file size limit.
TEST(WriteFileAtomically, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
  TempFolder folder;
  const std::string old_file = folder.File("old.vdk");
  WriteBytes(old_file, "old contents\r\n");

  ExpectWriteFails(folder.File("no such folder/puzzle.vdk"), "x");
  ExpectWriteFails(old_file + "/puzzle.vdk", "x");  // a file where a folder should be
  std::filesystem::create_directory(folder.File("a folder"));
  ExpectWriteFails(folder.File("a folder"), "x");
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a folder")));

  // The disk "fills up" part-way through the new contents.
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectWriteFails(old_file, std::string(10000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous_handler);

  EXPECT_EQ(ReadBytes(old_file), "old contents\r\n");
  EXPECT_EQ(folder.EntryCount(), 2);  // old.vdk and the folder
}

}  // namespace
}  // namespace vardeko
