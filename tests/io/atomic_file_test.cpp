#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/file_descriptor.h"
#include "io/file_error.h"
#include "tests/io/saving_child.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Runs a write and expects it to fail with a message naming the path;
// returns the message.
std::string ExpectWriteFails(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomically(path, bytes);
    ADD_FAILURE() << "the write to " << path << " succeeded";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    return error.what();
  }
  return {};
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

TEST(WriteFileAtomically, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("shared"));
  const std::string path = folder.File("shared/puzzle.vdk");
  WriteBytes(path, "a much longer old text\r\n");
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.File("shared").c_str(), 0555);
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(testing::SaveAsOrdinaryUser(path, "new\r\n"), "");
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

// As root a save over /dev/null would replace the device with a file.
TEST(WriteFileAtomically, RefusesToReplaceWhatIsNotARegularFile) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe.vdk");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = folder.File("link.vdk");
  std::filesystem::create_symlink("pipe.vdk", link);
  std::vector<std::string> refused{fifo, link};
  const std::string device = folder.File("null.vdk");  // only root may make one
  const bool device_made = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  if (device_made) refused.push_back(device);
  for (const std::string& path : refused) {
    const std::string message = ExpectWriteFails(path, "x");
    EXPECT_NE(message.find("It is not a regular file."), std::string::npos) << message;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  if (device_made) {
    EXPECT_TRUE(std::filesystem::is_character_file(device));
  }
  EXPECT_EQ(folder.EntryCount(), device_made ? 3 : 2);
}

// A save removes the temporary files no running save holds, and nothing
// else: not a locked one, nor a file of the user's with a like name.
TEST(WriteFileAtomically, ASaveRemovesOnlyTheTemporaryFilesOfSavesNoLongerRunning) {
  TempFolder folder;
  const std::string abandoned = folder.File(".vardeko-Ab12Cd");
  WriteBytes(abandoned, "left by a killed save");
  // A save still running holds a lock on its file.
  const std::string running = folder.File(".vardeko-Busy01");
  WriteBytes(running, "being written");
  const FileDescriptor held(::open(running.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
  const std::string users = folder.File(".vardeko-notes.txt");
  WriteBytes(users, "not a name a save gives");
  const std::string fifo = folder.File(".vardeko-Fifo01");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  WriteFileAtomically(folder.File("puzzle.vdk"), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_EQ(ReadBytes(running), "being written");
  EXPECT_TRUE(std::filesystem::exists(users));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(folder.EntryCount(), 4);
}

// Saves killed at random moments: the file is always one text whole, and
// temporary files do not pile up: at most the one of a save killed between
// naming its file and renaming it, which the next save removes.
TEST(WriteFileAtomically, KilledSavesLeaveOneWholeTextAndNoPileOfTemporaryFiles) {
  TempFolder folder;
  const std::string path = folder.File("puzzle.vdk");
  const std::vector<std::string> texts{std::string(3000, 'a') + "\r\n", std::string(20000, 'b') + "\r\n",
                                       "c\r\n"};
  WriteBytes(path, texts[0]);
  std::mt19937 random(20240);
  for (int round = 0; round < 40; ++round) {
    const pid_t child = testing::StartSaving(path, texts, false);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(testing::KillAfterARandomDelay(child, random)) << "round " << round << ": a save failed";
    const std::string now = ReadBytes(path);
    EXPECT_NE(std::find(texts.begin(), texts.end(), now), texts.end())
        << "round " << round << ": a torn file of " << now.size() << " bytes";
    EXPECT_LE(folder.EntryCount(), 2) << "round " << round;
  }
  WriteFileAtomically(path, texts[2]);
  EXPECT_EQ(folder.EntryCount(), 1);
}

}  // namespace
}  // namespace vardeko
