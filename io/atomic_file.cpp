#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/file_error.h"
#include "io/message_quote.h"

namespace vardeko {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FileError("Cannot create file " + QuotedForMessage(path) + ". " + std::strerror(error));
}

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
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Returns the error of the first step that failed, or 0.
int SyncAndClose(int fd) {
  const int sync_error = ::fsync(fd) != 0 ? errno : 0;
  const int close_error = ::close(fd) != 0 ? errno : 0;
  return sync_error != 0 ? sync_error : close_error;
}

// For a folder whose files may be written but which cannot take a new
// one: the text is complete before the file is opened, and it is cut to
// the new length only after the whole text is written.
void OverwriteInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                      int folder_error) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, folder_error);
  if (!WriteAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    const int error = errno;
    ::close(fd);
    Fail(path, error);
  }
  if (const int error = SyncAndClose(fd); error != 0) Fail(path, error);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; nothing left to undo
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = FollowLinks(path);
  if (target.empty()) Fail(path, errno);
  const std::string folder = FolderOf(target);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) Fail(path, EISDIR);

  // A short fixed name fits beside a file whose name has the longest
  // length the system allows.
  std::string temp = folder + "/.vardeko-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    const int error = errno;
    if (exists && S_ISREG(existing.st_mode) && (error == EACCES || error == EPERM || error == EROFS)) {
      OverwriteInPlace(path, target, bytes, error);
      return;
    }
    Fail(path, error);
  }

  // A new file gets the permissions a plain create would give it; an
  // existing one keeps its own, and its owner and group where allowed.
  mode_t mode;
  if (exists) {
    mode = existing.st_mode & 07777;
    // A user who may not give the file away keeps at least its group when
    // a member of it; otherwise the file becomes the saver's, as a new one.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);  // after fchown, which may clear set-id bits

  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, error);
  }
  if (const int error = SyncAndClose(fd); error != 0) {
    ::unlink(temp.c_str());
    Fail(path, error);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail(path, error);
  }
  SyncFolder(folder);
}

}  // namespace vardeko
