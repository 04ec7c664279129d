/*
 * Checks how raw text becomes one quoted, printable line for a message. One test compares a table
 * of byte strings with their exact quoted form; the other covers the length limit and a different
 * quote character.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/message_quote.h"

namespace vardeko {
namespace {

TEST(QuotedForMessage, KeepsTextAndUtf8AndEscapesWhatWouldBreakTheLine) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  // The NUL case states its length, 3 + 1 + 4 + 1 = 9 bytes, because a plain literal would end at
  // the NUL.
  const Case cases[] = {
      {"Puzzles/easy.vdk", "\"Puzzles/easy.vdk\""},
      {"", "\"\""},
      {"two\nlines\r\tand", "\"two\\nlines\\r\\tand\""},
      {std::string("nul\0bell\x07", 9), "\"nul\\x00bell\\x07\""},
      {"quote\" and back\\slash", "\"quote\\\" and back\\\\slash\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8a", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8a\""},  // valid UTF-8 stays
      {"\x80\xff", "\"\\x80\\xFF\""},                          // stray bytes
      {"\xc3", "\"\\xC3\""},                                   // a sequence cut at the end
      {"\xc0\xaf", "\"\\xC0\\xAF\""},                          // overlong
      {"\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},                 // a surrogate
      {"\x7f", "\"\\x7F\""},
  };
  for (const Case& test : cases) EXPECT_EQ(QuotedForMessage(test.text), test.quoted) << test.text;
}

TEST(QuotedForMessage, CutsLongTextWithoutSplittingACharacter) {
  EXPECT_EQ(QuotedForMessage("abcdef", '\'', 4), "'abcd...'");
  EXPECT_EQ(QuotedForMessage("abcd", '\'', 4), "'abcd'");
  // The limit counts bytes: a cut after 3 would split the two bytes C3 A9, so it moves back to 2.
  EXPECT_EQ(QuotedForMessage("ab\xc3\xa9", '\'', 3), "'ab...'");
  EXPECT_EQ(QuotedForMessage("it's", '\''), "'it\\'s'");
}

}  // namespace
}  // namespace vardeko
