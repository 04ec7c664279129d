#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "io/file_descriptor.h"
#include "io/temporary_file.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// The one temporary file in the folder, or "" when there is none.
std::string OnlyTemporaryFile(const TempFolder& folder) {
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (IsTemporaryFileName(name)) found = entry.path().string();
  }
  return found;
}

// Whether a save would take the file for abandoned: no one holds its lock.
bool Unlocked(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return file.valid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

bool HasUnnamedFiles(const TempFolder& folder) {
  const FileDescriptor file(::open(folder.Path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  return file.valid();
}

TEST(TemporaryFile, IsUnnamedWhileWrittenThenLockedUntilItsSaveEnds) {
  TempFolder folder;
  if (!HasUnnamedFiles(folder)) GTEST_SKIP() << "this file system has no unnamed files";
  {
    TemporaryFile temp;
    ASSERT_EQ(temp.Create(folder.Path()), 0);
    ASSERT_EQ(::write(temp.fd(), "text", 4), 4);
    EXPECT_EQ(folder.EntryCount(), 0);  // a kill now leaves nothing
    ASSERT_EQ(temp.GiveName(), 0);
    const std::string named = OnlyTemporaryFile(folder);
    ASSERT_NE(named, "");
    EXPECT_EQ(ReadBytes(named), "text");
    EXPECT_FALSE(Unlocked(named));
    RemoveAbandonedTemporaryFiles(folder.Path());
    EXPECT_TRUE(std::filesystem::exists(named));
  }
  EXPECT_EQ(folder.EntryCount(), 0);  // a save that fails removes its file
}

TEST(TemporaryFile, NamedFromTheStartWhereUnnamedOnesCannotBeMade) {
  TempFolder folder;
  TemporaryFile temp;
  ASSERT_EQ(temp.Create(folder.Path(), false), 0);
  const std::string named = OnlyTemporaryFile(folder);
  ASSERT_NE(named, "");
  EXPECT_FALSE(Unlocked(named));
  ASSERT_EQ(::write(temp.fd(), "text", 4), 4);
  ASSERT_EQ(temp.GiveName(), 0);
  ASSERT_EQ(temp.RenameOver(folder.File("puzzle.vdk")), 0);
  EXPECT_EQ(folder.EntryCount(), 1);
  EXPECT_EQ(ReadBytes(folder.File("puzzle.vdk")), "text");
}

TEST(TemporaryFile, NamesAreTheSavesOwn) {
  EXPECT_TRUE(IsTemporaryFileName(".vardeko-aZ09xY"));
  for (const char* name : {".vardeko-aZ09x", ".vardeko-aZ09xYz", ".vardeko-aZ.9xY", "vardeko-aZ09xY", ".vardeko-"})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

}  // namespace
}  // namespace vardeko
