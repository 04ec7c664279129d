#include "io/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/file_descriptor.h"
#include "io/file_error.h"
#include "io/message_quote.h"

namespace vardeko {

namespace {

[[noreturn]] void CannotOpen(const std::string& path, const std::string& why) {
  throw FileError("Cannot open file " + QuotedForMessage(path) + ". " + why);
}

std::string TooLarge(std::size_t max_bytes) {
  return "It is larger than " + std::to_string(max_bytes >> 20) + " MiB.";
}

// The first read of a head: most puzzles fit in it whole.
constexpr std::size_t kHeadChunkBytes = 4096;

std::string ReadFile(const std::string& path, std::size_t max_bytes,
                     const std::function<bool(std::string_view)>* enough) {
  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of
  // waiting for ever; the kind is checked right after.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    struct stat info {};
    if (error == EISDIR || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
      CannotOpen(path, "It is a folder.");
    CannotOpen(path, std::strerror(error));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) CannotOpen(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) CannotOpen(path, "It is a folder.");
  if (!S_ISREG(info.st_mode)) CannotOpen(path, "It is not a regular file.");
  const auto stated = static_cast<std::size_t>(info.st_size);
  if (stated > max_bytes) CannotOpen(path, TooLarge(max_bytes));
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

  std::string content;
  content.resize(stated + 1);  // one byte more shows a file that grew
  if (enough) content.resize(std::min(content.size(), kHeadChunkBytes));
  std::size_t length = 0;
  for (;;) {
    if (length == content.size()) {
      if (length > max_bytes) CannotOpen(path, TooLarge(max_bytes));
      content.resize(std::min(max_bytes + 1, content.size() * 2));
    }
    const ssize_t n = ::read(file.get(), content.data() + length, content.size() - length);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("Cannot read file " + QuotedForMessage(path) + ". " + std::strerror(errno));
    }
    if (n == 0) break;
    length += static_cast<std::size_t>(n);
    if (enough && length <= max_bytes && (*enough)(std::string_view(content.data(), length))) break;
  }
  if (length > max_bytes) CannotOpen(path, TooLarge(max_bytes));
  content.resize(length);
  return content;
}

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t max_bytes) {
  return ReadFile(path, max_bytes, nullptr);
}

std::string ReadRegularFileHead(const std::string& path, const std::function<bool(std::string_view)>& enough,
                                std::size_t max_bytes) {
  return ReadFile(path, max_bytes, &enough);
}

}  // namespace vardeko
