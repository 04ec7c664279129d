#include "io/save_error.h"

#include <cstring>

#include "io/file_error.h"
#include "io/message_quote.h"

namespace vardeko {

void ThrowCannotCreate(const std::string& path, const std::string& why) {
  throw FileError("Cannot create file " + QuotedForMessage(path) + ". " + why);
}

void ThrowCannotCreate(const std::string& path, int error) { ThrowCannotCreate(path, std::strerror(error)); }

}  // namespace vardeko
