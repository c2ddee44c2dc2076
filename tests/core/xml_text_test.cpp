// The text helpers of the XML reader.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/xml_text.h"

namespace sw::core {
namespace {

// Positions are 1-based and 0 means not found; start 0 acts like 1. An empty sub, empty text,
// too-large start or too little text left gives 0. For example "bc" in "abc" from 3 has only "c"
// left, so 0, but from 2 gives 2.
TEST(XmlTextTest, PosFrom) {
  const std::tuple<std::string, std::string, std::size_t, std::size_t> cases[] = {
      {"b", "abcb", 1, 2}, {"b", "abcb", 3, 4}, {"b", "abcb", 5, 0},   {"b", "abcb", 0, 2},
      {"", "abc", 1, 0},   {"a", "", 1, 0},     {"abcd", "abc", 1, 0}, {"bc", "abc", 3, 0},
      {"bc", "abc", 2, 2}, {"x", "abc", 1, 0},  {"c", "abc", 99, 0},
  };
  for (const auto& [sub, s, start, expected] : cases) {
    EXPECT_EQ(PosFrom(sub, s, start), expected) << sub << " in " << s << " from " << start;
  }
}

// The opening marker is searched from the 1-based start and the closing one after the opener ends;
// a miss gives "". Start 6 in "a[12]b[3]" skips the first pair and yields "3".
TEST(XmlTextTest, ExtractBetween) {
  const std::tuple<std::string, std::string, std::string, std::size_t, std::string> cases[] = {
      {"a[12]b", "[", "]", 1, "12"},
      {"a[12]b[3]", "[", "]", 6, "3"},
      {"a\"x\"", "\"", "\"", 1, "x"},
      {"a\"\"", "\"", "\"", 1, ""},
      {"a[12", "[", "]", 1, ""},
      {"a]1[", "[", "]", 1, ""},
      {"<<x>>", "<<", ">>", 1, "x"},
      {"ab", "ab", "b", 1, ""},  // the closing marker overlaps the opening one
  };
  for (const auto& [s, open, close, start, expected] : cases) {
    EXPECT_EQ(ExtractBetween(s, open, close, start), expected) << s;
  }
}

// Each CR LF pair and each tab becomes one blank, so "\r\n\r\n" gives two blanks.
TEST(XmlTextTest, SpaceOutBreaks) {
  EXPECT_EQ(SpaceOutBreaks("a\r\nb\tc\r\n\r\n"), "a b c  ");
  // Lone breaks stay: only pairs are blanked.
  EXPECT_EQ(SpaceOutBreaks("a\rb\nc\n\r"), "a\rb\nc\n\r");
}

// Control bytes up to blank are trimmed from both ends, but bytes at 0x80 and above stay, so UTF-8
// characters at the edges survive.
TEST(XmlTextTest, Trim) {
  EXPECT_EQ(Trim(" \t\r\n\x01x y\x1f "), "x y");
  EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
  EXPECT_EQ(Trim("  "), "");
}

// Escaping turns every '&' into "&amp;", even in an existing entity, so escaping twice is not a
// no-op. Unescaping runs one pass per entity: lt and gt before amp, apos and quot after it. That
// is why "&amp;lt;" stops at "&lt;" but "&amp;apos;" reaches "'".
TEST(XmlTextTest, Entities) {
  EXPECT_EQ(EscapeEntities("a&b<c>d'e\"f&amp;"), "a&amp;b&lt;c&gt;d&apos;e&quot;f&amp;amp;");
  const std::pair<std::string, std::string> decoded[] = {
      {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
      {"&amp;lt;", "&lt;"},
      {"&amp;gt;", "&gt;"},
      {"&amp;amp;", "&amp;"},
      // The passes run in their fixed order, so these two decode twice.
      {"&amp;apos;", "'"},
      {"&amp;quot;", "\""},
      {"&#60;&unknown;&", "&#60;&unknown;&"},
  };
  for (const auto& [text, expected] : decoded) {
    EXPECT_EQ(UnescapeEntities(text), expected) << text;
  }
}

}  // namespace
}  // namespace sw::core
