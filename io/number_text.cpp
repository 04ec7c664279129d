/*
 * Turns text into signed 32-bit integers, and 32-bit values into hexadecimal text. Both public
 * parsers share one routine, which takes the sign, then a hexadecimal marker where allowed, then
 * digits to the very end of the text, so a blank or stray character is refused. A refusal throws
 * FileError with the text as it came.
 */
#include "io/number_text.h"

#include <cstdio>
#include <limits>

#include "io/file_error.h"

namespace vardeko {

namespace {

[[noreturn]] void NotANumber(std::string_view text) {
  throw FileError("'" + std::string(text) + "' is not a valid integer value");
}

// Gives -1 for a digit too large for the base as well as for a non-digit: 'a' is 10, refused in
// base 10 and taken in base 16.
int DigitValue(char ch, int base) {
  int v = -1;
  if (ch >= '0' && ch <= '9') v = ch - '0';
  else if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
  else if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
  return v < base ? v : -1;
}

std::int32_t Parse(std::string_view text, bool allow_hex) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (allow_hex) {
    if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") {
      base = 16;
      pos += 2;
    } else if (text.substr(pos, 1) == "$") {
      base = 16;
      pos += 1;
    }
  }
  // Empty text, a lone sign and a bare "0x" all end up here.
  if (pos == text.size()) NotANumber(text);
  // Hexadecimal text may spell any 32-bit pattern; decimal must fit the range.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                         : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) +
                                               (negative ? 1 : 0);
  std::uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int d = DigitValue(text[pos], base);
    if (d < 0) NotANumber(text);
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Testing after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit arithmetic cannot overflow.
    if (value > limit) NotANumber(text);
  }
  const auto bits = static_cast<std::uint32_t>(value);
  const auto signed_value = static_cast<std::int32_t>(bits);
  // Negating the unsigned bits avoids signed overflow for -2147483648, whose pattern 0x80000000 is
  // its own negative.
  return negative ? static_cast<std::int32_t>(0u - bits) : signed_value;
}

}  // namespace

std::int32_t ParseDecimal(std::string_view text) { return Parse(text, false); }

std::int32_t ParseInteger(std::string_view text) { return Parse(text, true); }

std::string FormatHex(std::uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
  return buffer;
}

}  // namespace vardeko
