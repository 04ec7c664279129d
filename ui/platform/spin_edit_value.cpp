/*
 * Trims the blanks, checks that a sign and digits remain, then parses the digits and clamps the
 * result, so a field's text gives a number within its limits.
 */
#include "ui/platform/spin_edit_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vardeko::ui {

int SpinEditValue(const std::string& text, int min, int max) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t digits = begin;
  if (digits < end && (text[digits] == '+' || text[digits] == '-')) ++digits;
  if (digits == end || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits),
                                    text.begin() + static_cast<std::ptrdiff_t>(end),
                                    [](unsigned char c) { return std::isdigit(c) != 0; }))
    return min;
  const bool negative = text[begin] == '-';
  // Any number of digits: a value too large for an int is simply beyond the limits.
  long long value = 0;
  // from_chars takes no plus sign, so parsing starts after the sign and a minus is applied later:
  // with limits 1 and 99, "-5" is read as 5, negated to -5 and raised to 1.
  const char* first = text.data() + digits;
  const auto [last, error] = std::from_chars(first, text.data() + end, value);
  if (error == std::errc::result_out_of_range || last != text.data() + end) return negative ? min : max;
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, min, max));
}

}  // namespace vardeko::ui
