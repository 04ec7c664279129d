#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardeko {

// An ordered list of text lines, as the file formats read and write them.
// Loading accepts CR LF, LF or CR line ends; a break at the very end starts
// no further line. Saving ends every line with CR LF.
class TextLines {
 public:
  void LoadFromText(std::string_view text);
  // Throws FileError when the file cannot be opened or read.
  void LoadFromFile(const std::string& path);
  std::string ToText() const;
  // Replaces the file atomically; throws FileError when it cannot.
  void SaveToFile(const std::string& path) const;

  void Clear() { lines_.clear(); }
  void Append(std::string line) { lines_.push_back(std::move(line)); }
  // A line past the end reads as an empty line.
  const std::string& Line(std::size_t index) const;
  // Does nothing when the line does not exist.
  void Replace(std::size_t index, std::string line);
  std::size_t Count() const { return lines_.size(); }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vardeko
