#pragma once

#include <string>
#include <string_view>

namespace vardeko {

// Overwrites the regular file `target` where it lies, for a folder that
// takes no new file. The disk space a longer text needs is reserved before
// the first byte changes, so a full disk (or a file size limit) leaves the
// file as it was; where the file system cannot reserve it, the save is
// refused. What this cannot give is the atomic writer's all-or-nothing: a
// kill or a crash during the overwrite leaves the new text's beginning
// followed by the rest of the old one.
// Throws FileError naming `path` (the name the user gave); `folder_error`
// is why the folder took no new file, reported when the file cannot be
// opened for writing either.
void OverwriteInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                      int folder_error);

}  // namespace vardeko
