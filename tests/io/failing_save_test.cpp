#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/temporary_file.h"
#include "tests/io/temp_folder.h"

// Saves whose system calls fail as a failing or full disk makes them fail.
namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The fakes fail with the error the running case chose. Plain functions,
// as the seam takes no state: what they need lives here.
int chosen_error = 0;
int calls_made = 0;

ssize_t FailingWrite(int, const void*, std::size_t) {
  errno = chosen_error;
  return -1;
}

// A disk that fills up part-way: the first write stores a few bytes.
ssize_t ShortThenFailingWrite(int fd, const void* data, std::size_t size) {
  if (calls_made++ == 0) return ::write(fd, data, size < 5 ? size : 5);
  errno = chosen_error;
  return -1;
}

int FailingFsync(int) {
  errno = chosen_error;
  return -1;
}

int FailingRename(const char*, const char*) {
  errno = chosen_error;
  return -1;
}

enum class Failing { kWrite, kWriteAfterAFewBytes, kFsync, kRename };

SaveSystemCallTable CallsWithFailing(Failing call) {
  SaveSystemCallTable calls = SaveSystemCalls();
  switch (call) {
    case Failing::kWrite: calls.write = FailingWrite; break;
    case Failing::kWriteAfterAFewBytes: calls.write = ShortThenFailingWrite; break;
    case Failing::kFsync: calls.fsync = FailingFsync; break;
    case Failing::kRename: calls.rename = FailingRename; break;
  }
  return calls;
}

struct FailureCase {
  const char* name;
  Failing call;
  int error;
};

std::vector<std::string> EntriesOf(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  return names;
}

// The save must say it failed, naming the file and the system's reason
// (an errno lost on the way would read "Success").
void ExpectSaveFails(const std::string& path, const std::string& bytes, int error) {
  try {
    WriteFileAtomically(path, bytes);
    ADD_FAILURE() << "the save reported success";
  } catch (const FileError& failure) {
    const std::string message = failure.what();
    EXPECT_NE(message.find("Cannot create file"), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
  }
}

class FailingSave : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override {
    chosen_error = GetParam().error;
    calls_made = 0;
  }
};

TEST_P(FailingSave, IsReportedAndLeavesTheOldFileWholeAndNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.File("puzzle.vdk");
  const std::string old_bytes = std::string("old text\r\n\0with a zero byte\r\n", 30);
  std::string new_bytes;
  for (int line = 0; line < 10; ++line) new_bytes += "new line " + std::to_string(line) + "\r\n";
  WriteBytes(path, old_bytes);
  {
    const ScopedSaveSystemCallsForTesting failing(CallsWithFailing(GetParam().call));
    ExpectSaveFails(path, new_bytes, GetParam().error);
    EXPECT_EQ(ReadBytes(path), old_bytes);
    EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"puzzle.vdk"});

    // A save that would have made the file leaves nothing at all.
    const std::string fresh = folder.File("fresh.vdk");
    calls_made = 0;
    ExpectSaveFails(fresh, new_bytes, GetParam().error);
    EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"puzzle.vdk"});
  }
  // With the real calls back, the next save goes through.
  WriteFileAtomically(path, new_bytes);
  EXPECT_EQ(ReadBytes(path), new_bytes);
  EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"puzzle.vdk"});
}

INSTANTIATE_TEST_SUITE_P(EachCallAndError, FailingSave,
                         ::testing::Values(FailureCase{"WriteEIO", Failing::kWrite, EIO},
                                           FailureCase{"WriteENOSPC", Failing::kWrite, ENOSPC},
                                           FailureCase{"WriteENOSPCAfterAFewBytes",
                                                       Failing::kWriteAfterAFewBytes, ENOSPC},
                                           FailureCase{"FsyncEIO", Failing::kFsync, EIO},
                                           FailureCase{"FsyncENOSPC", Failing::kFsync, ENOSPC},
                                           FailureCase{"RenameEIO", Failing::kRename, EIO},
                                           FailureCase{"RenameENOSPC", Failing::kRename, ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write cut short or interrupted by a signal is no failure: the rest
// follows, and the whole text is saved.
ssize_t InterruptedOrShortWrite(int fd, const void* data, std::size_t size) {
  if (calls_made++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, data, size < 7 ? size : 7);
}

TEST(SaveThroughSystemCalls, InterruptedAndShortWritesStillSaveTheWholeText) {
  TempFolder folder;
  const std::string path = folder.File("puzzle.vdk");
  WriteBytes(path, "old text\r\n");
  std::string new_bytes;
  for (int line = 0; line < 20; ++line) new_bytes += "line " + std::to_string(line) + "\r\n";
  calls_made = 0;
  SaveSystemCallTable calls = SaveSystemCalls();
  calls.write = InterruptedOrShortWrite;
  {
    const ScopedSaveSystemCallsForTesting interrupted(calls);
    WriteFileAtomically(path, new_bytes);
  }
  EXPECT_EQ(ReadBytes(path), new_bytes);
  EXPECT_GT(calls_made, 2);  // the fake was in use
  EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"puzzle.vdk"});
}

}  // namespace
}  // namespace vardeko
