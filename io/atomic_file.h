#pragma once

#include <string>
#include <string_view>

namespace vardeko {

// Writes the bytes to a temporary file beside the file `path` names, then
// renames it over that file, so a failed write leaves the old file whole.
// A symbolic link is followed: the file it names is replaced and the link
// stays. An existing file keeps its mode and, where the process may set
// them, its owner and group. When the folder cannot take a new file but
// the file itself is writable, the file is overwritten in place instead.
// Throws FileError naming `path`.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vardeko
