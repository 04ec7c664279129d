#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "io/file_descriptor.h"
#include "io/file_error.h"
#include "io/in_place_write.h"
#include "tests/io/saving_child.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::SaveAsOrdinaryUser;
using testing::TempFolder;
using testing::WriteBytes;

// A file anyone may write in a folder where no one but root may add one,
// so that an ordinary user's save takes the in-place path.
class InPlaceWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder.File("shared"));
    WriteBytes(path, std::string(100, 'o'));
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.File("shared").c_str(), 0555);
    ::chmod(folder.Path().c_str(), 0755);
  }
  void TearDown() override { ::chmod(folder.File("shared").c_str(), 0755); }

  // Whether this file system can reserve space without growing the file.
  bool CanReserve() {
    const std::string probe = folder.File("probe");
    const FileDescriptor file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    return ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, 8192) == 0;
  }

  TempFolder folder;
  const std::string path = folder.File("shared/puzzle.vdk");
};

// A file size limit stands in for a full disk: the save must stop before
// the first byte changes.
TEST_F(InPlaceWrite, AFullDiskLeavesTheFileAsItWas) {
  const std::string message = SaveAsOrdinaryUser(path, std::string(10000, 'n'), 4096);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("The file is left as it was."), std::string::npos) << message;
  const std::string now = ReadBytes(path);
  EXPECT_TRUE(now == std::string(100, 'o')) << "the file now holds " << now.size() << " bytes";

  // Within the limit the longer text is reserved and written whole; a file
  // system that cannot reserve refuses it just the same.
  const std::string longer(3000, 'n');
  const std::string outcome = SaveAsOrdinaryUser(path, longer, 4096);
  if (CanReserve()) {
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadBytes(path), longer);
  } else {
    EXPECT_NE(outcome.find("cannot be reserved"), std::string::npos) << outcome;
    EXPECT_EQ(ReadBytes(path), std::string(100, 'o'));
  }
}

TEST_F(InPlaceWrite, RefusesWhatIsNotARegularFileWithoutWaiting) {
  const std::string fifo = folder.File("pipe.vdk");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No reader: a blocking open would wait for ever.
  try {
    OverwriteInPlace(fifo, fifo, "x", EACCES);
    ADD_FAILURE() << "wrote into a FIFO";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(fifo + "\". It is not a regular file."), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// What an overwrite in place can promise when killed: no byte lost or made
// up. The file is never shorter than the shortest text, and each byte is
// that of a text long enough to reach it; but old and new may be mixed.
TEST_F(InPlaceWrite, AKilledSaveLosesNoByteThoughOldAndNewMayMix) {
  const std::vector<std::string> texts{std::string(300, 'a'), std::string(5000, 'b'), std::string(9000, 'c')};
  const auto length_of = [&](char ch) { return texts[static_cast<std::size_t>(ch - 'a')].size(); };
  WriteBytes(path, texts[0]);
  std::mt19937 random(6);
  for (int round = 0; round < 30; ++round) {
    const pid_t child = testing::StartSaving(path, texts, true);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(testing::KillAfterARandomDelay(child, random)) << "round " << round << ": a save failed";
    const std::string now = ReadBytes(path);
    EXPECT_GE(now.size(), texts[0].size()) << "round " << round;
    for (std::size_t i = 0; i < now.size(); ++i) {
      const char ch = now[i];
      if (ch < 'a' || ch > 'c' || i >= length_of(ch)) {
        ADD_FAILURE() << "round " << round << ": byte " << i << " of " << now.size() << " is "
                      << static_cast<int>(ch);
        break;
      }
    }
  }
  EXPECT_EQ(SaveAsOrdinaryUser(path, texts[1]), "");
  EXPECT_EQ(ReadBytes(path), texts[1]);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("shared")),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace vardeko
