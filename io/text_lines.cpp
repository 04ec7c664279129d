#include "io/text_lines.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "io/atomic_file.h"
#include "io/file_error.h"

namespace vardeko {

void TextLines::LoadFromText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines_.emplace_back(text.substr(start, i - start));
      i += (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines_.emplace_back(text.substr(start));
}

void TextLines::LoadFromFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    throw FileError("Cannot open file \"" + path + "\". It is a folder.");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw FileError("Cannot read file \"" + path + "\".");
  LoadFromText(content.str());
}

std::string TextLines::ToText() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TextLines::SaveToFile(const std::string& path) const { WriteFileAtomically(path, ToText()); }

const std::string& TextLines::Line(std::size_t index) const {
  static const std::string kEmpty;
  return index < lines_.size() ? lines_[index] : kEmpty;
}

void TextLines::Replace(std::size_t index, std::string line) {
  if (index < lines_.size()) lines_[index] = std::move(line);
}

}  // namespace vardeko
