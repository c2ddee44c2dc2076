#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace sw::core {
namespace {

TEST(Utf8, DecodesToSixteenBitCharactersAndBack) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"Az", u"Az"},
      {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {"\xD0\x96", u"\u0416"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(Utf16FromUtf8(utf8), utf16);
    EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
  }
}

TEST(Utf8, MalformedTextBecomesReplacementCharacters) {
  EXPECT_EQ(Utf16FromUtf8("\xC3("), u"\uFFFD(");  // a sequence cut short
  EXPECT_EQ(Utf16FromUtf8("a\x80"), u"a\uFFFD");  // a stray continuation byte
  EXPECT_EQ(Utf16FromUtf8("\xE2\x82"), u"\uFFFD");  // the text ends inside a character
  EXPECT_EQ(Utf16FromUtf8("\xFF"), u"\uFFFD");
  EXPECT_EQ(Utf8FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");  // an unpaired surrogate
}

}  // namespace
}  // namespace sw::core
