/*
 * Turns arbitrary bytes into quoted text for a message. QuotedForMessage walks the input once:
 * printable ASCII and whole valid UTF-8 sequences are copied, while control characters and stray
 * bytes go through AppendEscape. The quote character and the backslash get a backslash in front,
 * so an inner quote cannot be taken for the closing one.
 */
#include "io/message_quote.h"

#include <cstdio>

namespace vardeko {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Checked before the bytes after the lead are read, so a sequence broken off at the end of the
  // text counts as invalid.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

void AppendEscape(std::string& out, unsigned char ch) {
  switch (ch) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  char buffer[8];
  // Byte 0x1B becomes \x1B: four characters and the terminating null, which fit the buffer.
  std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(ch));
  out += buffer;
}

}  // namespace

std::string QuotedForMessage(std::string_view text, char quote, std::size_t max_bytes) {
  // The limit counts input bytes, so escapes can make the result longer than max_bytes.
  const bool cut = text.size() > max_bytes;
  const std::size_t shown = cut ? max_bytes : text.size();
  std::string out(1, quote);
  for (std::size_t i = 0; i < shown;) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == static_cast<unsigned char>(quote) || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
      ++i;
    } else if (ch < 0x20 || ch == 0x7F) {
      AppendEscape(out, ch);
      ++i;
    } else if (ch < 0x80) {
      out += static_cast<char>(ch);
      ++i;
    } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
      if (i + length > shown) break;  // a character cut by the limit is left out whole
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Only one byte is consumed, so a valid character right after it is still recognized.
      AppendEscape(out, ch);
      ++i;
    }
  }
  if (cut) out += "...";
  out += quote;
  return out;
}

}  // namespace vardeko
