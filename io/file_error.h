#pragma once

#include <stdexcept>
#include <string>

namespace vardeko {

// A fault the program does not check for itself: a file that cannot be
// read or written, a text that is not a number. The window shows its text
// in the standard error report.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vardeko
