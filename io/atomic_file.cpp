#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "io/in_place_write.h"
#include "io/save_error.h"
#include "io/temporary_file.h"

namespace vardeko {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is
// no link, or names nothing yet). Gives up on a loop as the system does.
std::string FollowLinks(const std::string& path) {
  std::string target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return target;
    link.resize(static_cast<std::size_t>(n));
    target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
  }
  errno = ELOOP;
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = SaveSystemCalls().write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// A new file gets the permissions a plain create would give it; an
// existing one keeps its own, and its owner and group where allowed.
void TakeModeAndOwner(int fd, const struct stat* existing) {
  mode_t mode;
  if (existing != nullptr) {
    mode = existing->st_mode & 07777;
    // A user who may not give the file away keeps at least its group when
    // a member of it; otherwise the file becomes the saver's, as a new one.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);  // after fchown, which may clear set-id bits
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; nothing left to undo
  SaveSystemCalls().fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = FollowLinks(path);
  if (target.empty()) ThrowCannotCreate(path, errno);
  const std::string folder = FolderOf(target);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) ThrowCannotCreate(path, EISDIR);
  // A FIFO or a device must not become a regular file (as root, /dev/null).
  if (exists && !S_ISREG(existing.st_mode)) ThrowCannotCreate(path, "It is not a regular file.");

  // An unnamed file first; where it cannot be given a name after all (no
  // /proc), once more with a named one.
  for (const bool unnamed : {true, false}) {
    TemporaryFile temp;
    if (const int error = temp.Create(folder, unnamed); error != 0) {
      if (exists && (error == EACCES || error == EPERM || error == EROFS)) {
        OverwriteInPlace(path, target, bytes, error);
        return;
      }
      ThrowCannotCreate(path, error);
    }
    TakeModeAndOwner(temp.fd(), exists ? &existing : nullptr);
    if (!WriteAll(temp.fd(), bytes) || SaveSystemCalls().fsync(temp.fd()) != 0) ThrowCannotCreate(path, errno);
    if (const int error = temp.GiveName(); error != 0) {
      if (unnamed) continue;
      ThrowCannotCreate(path, error);
    }
    if (const int error = temp.RenameOver(target); error != 0) ThrowCannotCreate(path, error);
    SyncFolder(folder);
    return;
  }
}

}  // namespace vardeko
