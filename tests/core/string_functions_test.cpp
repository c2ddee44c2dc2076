// Words, values and numbers out of texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/string_functions.h"

namespace sw::core {
namespace {

// GetWord counts words from 1 and treats any run of blanks and tabs as one separator, ignoring
// leading and trailing ones. Index 0 or one past the last word gives "%&", not an empty string.
TEST(StringFunctionsTest, GetWordAndWordCount) {
  const std::string text = "a  b\tc";
  EXPECT_EQ(GetWord(text, 1), "a");
  EXPECT_EQ(GetWord(text, 2), "b");
  EXPECT_EQ(GetWord(text, 3), "c");
  EXPECT_EQ(GetWord(text, 4), "%&");
  EXPECT_EQ(GetWord(text, 0), "%&");
  // WordCount agrees with GetWord: 3 here, and 0 for empty or all-blank text.
  EXPECT_EQ(WordCount(text), 3);
  EXPECT_EQ(GetWord("\t lead  trail \t", 2), "trail");
  EXPECT_EQ(GetWord("\t lead  trail \t", 3), "%&");
  EXPECT_EQ(WordCount("\t lead  trail \t"), 2);
  EXPECT_EQ(GetWord("", 1), "%&");
  EXPECT_EQ(WordCount(""), 0);
  EXPECT_EQ(WordCount("   "), 0);
}

// TextBetween takes the first opening marker, then looks for the closing marker only after the
// opening one ends. So "[a]b]" gives "a", and with "ab"/"b" the "b" inside the opener cannot close
// it. A missing marker on either side gives "".
TEST(StringFunctionsTest, TextBetween) {
  // "x]a[b": the first closing marker comes before the opening one.
  const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
      {"x[abc]y", "[", "]", "abc"}, {"x]a[b", "[", "]", ""},    {"x[a", "[", "]", ""},
      {"[a]b]", "[", "]", "a"},     {"<<a>>", "<<", ">>", "a"}, {"ab", "ab", "b", ""},
  };
  for (const auto& [text, open, close, expected] : cases) {
    EXPECT_EQ(TextBetween(text, open, close), expected) << text;
  }
}

// The name must be followed directly by =" and the value needs its closing quote. Blanks around
// "=", an unclosed value and an absent name all give "", the same as a truly empty value.
TEST(StringFunctionsTest, AttributeValue) {
  EXPECT_EQ(AttributeValue("Sound=\"click\"", "Sound"), "click");
  EXPECT_EQ(AttributeValue("Play Sound=\"click\" Volume=\"80\"", "Volume"), "80");
  EXPECT_EQ(AttributeValue("Sound=\"\"", "Sound"), "");
  EXPECT_EQ(AttributeValue("Sound = \"click\"", "Sound"), "");
  EXPECT_EQ(AttributeValue("Sound=\"click", "Sound"), "");
  EXPECT_EQ(AttributeValue("Other=\"x\"", "Sound"), "");
}

// Leading blanks are skipped, then an optional sign and digits are read up to the first other
// character; no digit gives 0. Values past the int32 range clamp, so "99999999999" gives
// 2147483647. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not
// fit in int32.
TEST(StringFunctionsTest, StrToIntLoose) {
  const std::pair<std::string, int32_t> cases[] = {
      {"42", 42},
      {"  -17abc", -17},
      {"+8", 8},
      {"12.5", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"2147483647", 2147483647},
      {"99999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StrToIntLoose(text), expected) << text;
}

// After blanks, tabs, CR and LF are trimmed from both ends, the whole rest must be one number,
// though "5." and ".5" count. Leftovers ("1.5x", "1 2"), a decimal comma, "inf", "nan" or an
// overflowing "1e999" all give 0.
TEST(StringFunctionsTest, StrToFloatZero) {
  const std::pair<std::string, double> cases[] = {
      {"1.5", 1.5},     {" \t-0.25\r\n", -0.25},
      {"+3", 3},        {"5.", 5},
      {".5", 0.5},      {"1e3", 1000},
      {"2.5E-1", 0.25}, {"1,5", 0},
      {"1.5x", 0},      {"x", 0},
      {"", 0},          {".", 0},
      {"-", 0},         {"1e", 0},
      {"inf", 0},       {"nan", 0},
      {"1e999", 0},     {"1 2", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_DOUBLE_EQ(StrToFloatZero(text), expected) << text;
  }
}

// Lowercase words, not "True"/"1".
TEST(StringFunctionsTest, BoolText) {
  EXPECT_EQ(BoolText(true), "true");
  EXPECT_EQ(BoolText(false), "false");
}

}  // namespace
}  // namespace sw::core
