#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(WriteFileAtomically, SavingThroughALinkReplacesTheFileItNames) {
  TempFolder folder;
  const std::string real = folder.File("real.vdk");
  WriteBytes(real, "old\r\n");
  std::filesystem::create_directory(folder.File("links"));
  const std::string link = folder.File("links/link.vdk");
  const std::string chained = folder.File("chained.vdk");
  std::filesystem::create_symlink("../real.vdk", link);  // relative to the link's folder
  std::filesystem::create_symlink(link, chained);
  WriteFileAtomically(chained, "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(chained));
  EXPECT_EQ(ReadBytes(real), "new\r\n");

  // A link to a file not made yet creates that file.
  const std::string dangling = folder.File("dangling.vdk");
  std::filesystem::create_symlink("later.vdk", dangling);
  WriteFileAtomically(dangling, "made\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(ReadBytes(folder.File("later.vdk")), "made\r\n");

  const std::string loop = folder.File("loop.vdk");
  std::filesystem::create_symlink("loop.vdk", loop);
  ExpectWriteFails(loop, "x");
}

TEST(WriteFileAtomically, SavesUnderTheLongestNameTheSystemAllows) {
  TempFolder folder;
  const std::string path = folder.File(std::string(251, 'n') + ".vdk");  // 255 bytes
  WriteFileAtomically(path, "long\r\n");
  WriteFileAtomically(path, "longer\r\n");
  EXPECT_EQ(ReadBytes(path), "longer\r\n");
  EXPECT_EQ(folder.EntryCount(), 1);
}

// Runs the body as an ordinary user (as root: in a child that drops to
// "nobody", since permissions do not stop root) and expects it to succeed.
template <typename Body>
void RunAsOrdinaryUser(Body body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    try {
      if (ok) body();
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(WriteFileAtomically, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("shared"));
  const std::string path = folder.File("shared/puzzle.vdk");
  WriteBytes(path, "a much longer old text\r\n");
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.File("shared").c_str(), 0555);
  ::chmod(folder.Path().c_str(), 0755);
  RunAsOrdinaryUser([&] { WriteFileAtomically(path, "new\r\n"); });
  ::chmod(folder.File("shared").c_str(), 0755);
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(WriteFileAtomically, RootSavingAnotherUsersFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  TempFolder folder;
  const std::string path = folder.File("theirs.vdk");
  WriteBytes(path, "old\r\n");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  WriteFileAtomically(path, "new\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

}  // namespace
}  // namespace vardeko
