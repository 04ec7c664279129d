#include "io/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace vardeko {

namespace {

SaveSystemCallTable save_system_calls = {::write, ::fsync, ::rename};

constexpr std::string_view kPrefix = ".vardeko-";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Fresh names to try when one is taken, as mkstemp does.
constexpr int kNameAttempts = 100;

std::string RandomName() {
  static std::mt19937 generator(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string name(kPrefix);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kAlphabet[pick(generator)];
  return name;
}

// A lock that lasts as long as the file stays open in this process: the
// system drops it when the process dies, which is how an abandoned file is
// told from one a running save still owns. A file system without locks
// only loses the clean-up.
void Lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the open file `fd`.
bool StillNames(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && SameFile(named, open);
}

}  // namespace

const SaveSystemCallTable& SaveSystemCalls() { return save_system_calls; }

ScopedSaveSystemCallsForTesting::ScopedSaveSystemCallsForTesting(const SaveSystemCallTable& calls)
    : previous_(save_system_calls) {
  save_system_calls = calls;
}

ScopedSaveSystemCallsForTesting::~ScopedSaveSystemCallsForTesting() { save_system_calls = previous_; }

bool IsTemporaryFileName(std::string_view name) {
  if (name.size() != kPrefix.size() + kRandomLength || name.substr(0, kPrefix.size()) != kPrefix) return false;
  return name.substr(kPrefix.size()).find_first_not_of(kAlphabet) == std::string_view::npos;
}

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int folder_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryFileName(entry->d_name) || (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)) continue;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::openat(folder_fd, entry->d_name, O_RDONLY | flags));
    if (!file.valid() && errno == EACCES) file.Reset(::openat(folder_fd, entry->d_name, O_WRONLY | flags));
    struct stat open {}, named {};
    if (!file.valid() || ::fstat(file.get(), &open) != 0 || !S_ISREG(open.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save is writing it
    // Holding the lock, check that the name still is this file: its save
    // may have renamed it just before letting go.
    if (::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(open, named))
      ::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) ::unlink(path_.c_str());  // before the lock goes, with the descriptor
}

int TemporaryFile::Create(const std::string& folder, bool unnamed) {
  folder_ = folder;
  RemoveAbandonedTemporaryFiles(folder);
  if (unnamed) {
    file_.Reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file_.valid()) {
      Lock(file_.get());  // before it has a name anyone could see
      return 0;
    }
    // No unnamed files on this file system (EISDIR: nor in this kernel).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string path = folder + "/" + std::string(kPrefix) + std::string(kRandomLength, 'X');
    file_.Reset(::mkstemp(path.data()));
    if (!file_.valid()) return errno;
    Lock(file_.get());
    // Between its creation and the lock, another save may have taken it for
    // abandoned and removed it: then make another.
    if (StillNames(path, file_.get())) {
      path_ = path;
      return 0;
    }
  }
  file_.Close();
  return EEXIST;
}

int TemporaryFile::GiveName() {
  if (!path_.empty()) return 0;
  const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = folder_ + "/" + RandomName();
    // Through /proc any user may link the file; AT_EMPTY_PATH needs a
    // privilege but no /proc.
    int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno != EEXIST) linked = ::linkat(file_.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    if (linked == 0) {
      path_ = path;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TemporaryFile::RenameOver(const std::string& target) {
  if (SaveSystemCalls().rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  return 0;
}

}  // namespace vardeko
