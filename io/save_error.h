#pragma once

#include <string>

namespace vardeko {

// The FileError of a save that failed: "Cannot create file "path". why".
[[noreturn]] void ThrowCannotCreate(const std::string& path, const std::string& why);
// The same, the reason being the system's text for an errno value.
[[noreturn]] void ThrowCannotCreate(const std::string& path, int error);

}  // namespace vardeko
