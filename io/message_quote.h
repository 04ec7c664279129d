#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vardeko {

// Text from outside (a file name, a token read from a file) as an error
// message shows it: between the given quote marks, on one line, and valid
// UTF-8. Control bytes, bytes that are not part of a valid UTF-8 sequence,
// the quote mark and the backslash are written as C-style escapes. At most
// max_bytes bytes of the text are shown; a longer text ends in "...".
std::string QuotedForMessage(std::string_view text, char quote = '"',
                             std::size_t max_bytes = std::string_view::npos);

}  // namespace vardeko
