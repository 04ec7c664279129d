#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "io/file_error.h"
#include "io/regular_file.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

std::string ReadError(const std::string& path) {
  try {
    ReadRegularFile(path);
  } catch (const FileError& error) {
    return error.what();
  }
  return "read without error";
}

// What is not a regular file is refused before a byte is read: a FIFO
// without a writer would block for ever, /dev/zero would never end.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe.vdk");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(ReadError(fifo).find("It is not a regular file."), std::string::npos) << ReadError(fifo);
  EXPECT_NE(ReadError("/dev/zero").find("It is not a regular file."), std::string::npos);
  EXPECT_NE(ReadError(folder.Path()).find("It is a folder."), std::string::npos);
  EXPECT_NE(ReadError(folder.File("missing.vdk")).find("No such file"), std::string::npos);
}

TEST(ReadRegularFile, RefusesAFileAboveTheLimitBeforeReadingIt) {
  TempFolder folder;
  const std::string big = folder.File("big.vdk");
  WriteBytes(big, "");
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxFileBytes) + 1), 0);  // sparse: costs no disk
  EXPECT_NE(ReadError(big).find("It is larger than 64 MiB."), std::string::npos) << ReadError(big);
  ASSERT_EQ(::truncate(big.c_str(), 5), 0);
  EXPECT_EQ(ReadRegularFile(big), std::string(5, '\0'));
}

TEST(ReadRegularFile, ReadsFilesTheSystemReportsAsEmpty) {
  // Files of /proc state size 0 and still have content.
  EXPECT_FALSE(ReadRegularFile("/proc/self/status").empty());
}

TEST(ReadRegularFile, NamesTheFileOnOneValidLine) {
  TempFolder folder;
  const std::string odd = folder.File("two\nlines\xff.vdk");
  const std::string message = ReadError(odd);
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_NE(message.find("two\\nlines\\xFF.vdk"), std::string::npos) << message;
}

}  // namespace
}  // namespace vardeko
