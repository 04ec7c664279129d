#include "io/in_place_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/file_descriptor.h"
#include "io/save_error.h"

namespace vardeko {

namespace {

// Past the file size limit a write stops short, so the limit is checked
// before anything changes; the reservation below does not check it.
int ReserveSpace(int fd, off_t size) {
  rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur)
    return EFBIG;
  // KEEP_SIZE: the blocks are the file's, its length and text unchanged, so
  // a kill right after leaves the old file exactly as it was.
#ifdef __EMSCRIPTEN__
  // The web build's files live in memory: no blocks to reserve.
  return 0;
#endif
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int WriteAllAt(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void OverwriteInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                      int folder_error) {
  // O_NONBLOCK: should a FIFO have taken the file's place, the open neither
  // waits for a reader nor succeeds in writing to one; fstat tells.
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENXIO) ThrowCannotCreate(path, "It is not a regular file.");  // a FIFO without reader
    ThrowCannotCreate(path, folder_error);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) ThrowCannotCreate(path, errno);
  if (!S_ISREG(info.st_mode)) ThrowCannotCreate(path, "It is not a regular file.");

  const auto size = static_cast<off_t>(bytes.size());
  if (size > info.st_size) {
    if (const int error = ReserveSpace(file.get(), size); error != 0)
      ThrowCannotCreate(path, std::string("Its folder takes no new file, and the space to overwrite it in place "
                                          "cannot be reserved (") +
                                  std::strerror(error) + "). The file is left as it was.");
  }
  int error = WriteAllAt(file.get(), bytes);
  if (error == 0 && size < info.st_size && ::ftruncate(file.get(), size) != 0) error = errno;
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (error == 0) error = file.Close();
  if (error != 0)
    ThrowCannotCreate(path, std::string(std::strerror(error)) +
                                ". The file was being overwritten in place and may now be damaged.");
}

}  // namespace vardeko
