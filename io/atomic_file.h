#pragma once

#include <string>
#include <string_view>

namespace vardeko {

// Writes the bytes to a temporary file beside the file `path` names, then
// renames it over that file, so a failed or killed write leaves the old
// file whole. The temporary file has no name until it is complete where
// the file system allows; a killed save leaves at most one named one
// behind, and the next save into the folder removes it.
// A symbolic link is followed: the file it names is replaced and the link
// stays. Anything there but a regular file (a FIFO, a device) is refused.
// An existing file keeps its mode and, where the process may set them, its
// owner and group. When the folder cannot take a new file but the file
// itself is writable, the file is overwritten in place instead, which a
// full disk cannot tear but a kill can (see OverwriteInPlace).
// Throws FileError naming `path`.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vardeko
