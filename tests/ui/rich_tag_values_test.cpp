/*
 * Checks the two readers of tag values against tables of text and expected result: ParseTagColour
 * takes "$" followed by hexadecimal digits, or a decimal number with -1 meaning all bits set, and
 * refuses signs after "$", blanks, values past 32 bits and non-ASCII digits; ParseTagAmount takes
 * only plain decimal from 0 to 1000000.
 */
#include "engine/ui/rich_tag_values.h"

#include <gtest/gtest.h>

namespace sw::ui {
namespace {

TEST(RichTagValues, ReadsColoursInHexadecimalOrDecimal) {
  const std::pair<std::u16string, std::optional<uint32_t>> cases[] = {
      {u"$FF", 0xFFu},
      {u"$00ff00", 0xFF00u},
      {u"$FFFFFFFF", 0xFFFFFFFFu},
      {u"255", 255u},
      {u"-1", 0xFFFFFFFFu},
      {u"$", std::nullopt},
      {u"", std::nullopt},
      {u"$-1", std::nullopt},
      {u"$+1", std::nullopt},
      {u"$1FFFFFFFF", std::nullopt},
      {u"$FF ", std::nullopt},
      {u"$1g", std::nullopt},
      {u"4294967296", std::nullopt},
      {u"$\uff11", std::nullopt},  // a full-width digit is no digit
  };
  for (const auto& [text, colour] : cases) {
    // Each UTF-16 unit is narrowed to a char only to label a failing row, which reads well for the
    // ASCII rows.
    EXPECT_EQ(ParseTagColour(text), colour) << std::string(text.begin(), text.end());
  }
}

TEST(RichTagValues, ReadsAmountsFromNoneToAMillionPixels) {
  const std::pair<std::u16string, std::optional<int32_t>> cases[] = {
      {u"0", 0},
      {u"12", 12},
      {u"1000000", 1000000},
      {u"1000001", std::nullopt},
      {u"-1", std::nullopt},
      {u"", std::nullopt},
      {u"1x", std::nullopt},
      {u"$10", std::nullopt},
  };
  for (const auto& [text, amount] : cases) {
    EXPECT_EQ(ParseTagAmount(text), amount) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace sw::ui
