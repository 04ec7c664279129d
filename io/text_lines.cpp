/*
 * Holds a list of lines as one string plus the offset at which each line ends. Line breaks are not
 * stored: loading splits at them and ToText puts CR LF back after each line. A line's start is the
 * end of the one before, so changing a line in the middle means rebuilding the list, while
 * appending is cheap.
 */
#include "io/text_lines.h"

#include <limits>
#include <stdexcept>

#include "io/atomic_file.h"
#include "io/regular_file.h"

namespace vardeko {

void TextLines::LoadFromText(std::string_view text) {
  Clear();
  text_.reserve(text.size());
  std::size_t start = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      Append(text.substr(start, i - start));
      // CR LF is one break, not two: "a\r\n\nb" gives "a", an empty line and "b".
      i += (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // Only text after the last break makes a further line: "a\n" is one line, "a\n\n" is two.
  if (start < n) Append(text.substr(start));
}

void TextLines::LoadFromFile(const std::string& path) { LoadFromText(ReadRegularFile(path)); }

std::string TextLines::ToText() const {
  std::string text;
  text.reserve(text_.size() + 2 * ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    text += Line(i);
    text += "\r\n";
  }
  return text;
}

void TextLines::SaveToFile(const std::string& path) const { WriteFileAtomically(path, ToText()); }

void TextLines::Clear() {
  text_.clear();
  ends_.clear();
}

void TextLines::Append(std::string_view line) {
  // Offsets are 32 bits wide. Subtracting from the maximum avoids an overflowing sum, and text_
  // never exceeds that maximum because it grows only here.
  if (line.size() > std::numeric_limits<std::uint32_t>::max() - text_.size())
    throw std::length_error("the text is too long");
  text_.append(line);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view TextLines::Line(std::size_t index) const {
  if (index >= ends_.size()) return {};
  const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(start, ends_[index] - start);
}

void TextLines::Replace(std::size_t index, std::string_view line) {
  if (index >= ends_.size()) return;
  // Rare (one settings line), so the lines after it are simply rebuilt.
  std::vector<std::string> lines = Lines();
  // Copied before Clear(), because `line` may itself be a view into text_.
  lines[index] = std::string(line);
  Clear();
  for (const std::string& each : lines) Append(each);
}

std::vector<std::string> TextLines::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) lines.emplace_back(Line(i));
  return lines;
}

}  // namespace vardeko
