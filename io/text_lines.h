#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardeko {

// An ordered list of text lines, as the file formats read and write them.
// Loading accepts CR LF, LF or CR line ends; a break at the very end starts
// no further line. Saving ends every line with CR LF.
//
// The lines share one buffer and cost four bytes each beyond their text,
// so a file of many short lines stays a small multiple of its size.
class TextLines {
 public:
  void LoadFromText(std::string_view text);
  // Throws FileError when the file cannot be opened or read, is not a
  // regular file or is larger than kMaxFileBytes.
  void LoadFromFile(const std::string& path);
  std::string ToText() const;
  // Replaces the file atomically; throws FileError when it cannot.
  void SaveToFile(const std::string& path) const;

  void Clear();
  void Append(std::string_view line);
  // A line past the end reads as an empty line. The view lasts until the
  // list next changes.
  std::string_view Line(std::size_t index) const;
  // Does nothing when the line does not exist.
  void Replace(std::size_t index, std::string_view line);
  std::size_t Count() const { return ends_.size(); }

  std::vector<std::string> Lines() const;

 private:
  std::string text_;                // every line's characters, one after another
  std::vector<std::uint32_t> ends_;  // where each line ends in text_
};

}  // namespace vardeko
