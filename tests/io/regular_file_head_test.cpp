#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "io/file_error.h"
#include "io/regular_file.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

bool HasLineBreak(std::string_view text) { return text.find('\n') != std::string_view::npos; }

TEST(ReadRegularFileHead, StopsOnceTheStartIsEnoughAndOtherwiseReadsAll) {
  TempFolder folder;
  const std::string path = folder.File("long.vdk");
  const std::string text = "first line\n" + std::string(1 << 20, 'x');
  WriteBytes(path, text);
  const std::string head = ReadRegularFileHead(path, HasLineBreak);
  EXPECT_EQ(head.substr(0, 11), "first line\n");
  EXPECT_LE(head.size(), 64u << 10);
  EXPECT_EQ(ReadRegularFileHead(path, [](std::string_view) { return false; }), text);

  // The same refusals as a whole read, before a byte is read.
  const std::string fifo = folder.File("pipe.vdk");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(ReadRegularFileHead(fifo, HasLineBreak), FileError);
  EXPECT_THROW(ReadRegularFileHead(path, HasLineBreak, 1000), FileError);
}

}  // namespace
}  // namespace vardeko
