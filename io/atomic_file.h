#pragma once

#include <string>
#include <string_view>

namespace vardeko {

// Writes the bytes to a temporary file beside `path`, then renames it over
// `path`, so a failed write leaves the old file whole. Throws FileError.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vardeko
