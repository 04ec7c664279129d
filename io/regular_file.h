#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vardeko {

// The largest puzzle or settings file the program reads: far above any
// real puzzle, small enough that reading one cannot exhaust memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The whole content of a regular file. Never blocks on a FIFO or device:
// anything but a regular file is refused before a byte is read, and so is
// a file above max_bytes (also one that grows past it while being read).
// Throws FileError with a message naming the file.
std::string ReadRegularFile(const std::string& path, std::size_t max_bytes = kMaxFileBytes);

// As ReadRegularFile, with the same refusals, but stops reading as soon as
// `enough` says the bytes read so far hold all the caller needs (it is
// asked after each read of at most a few KiB, so a large file is not read
// whole when only its start matters). The result may run past that point.
std::string ReadRegularFileHead(const std::string& path, const std::function<bool(std::string_view)>& enough,
                                std::size_t max_bytes = kMaxFileBytes);

}  // namespace vardeko
