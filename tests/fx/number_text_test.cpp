/*
 * Checks the text-to-number helpers used when reading effect files. StrToFloat and StrToInt accept
 * blanks around a number and reject anything else with an error that quotes the whole text.
 * StrToVect reads one to three comma-separated components, with or without parentheses.
 * RoundToUint32 rounds halves to even and clamps its result into the uint32_t range.
 */
#include "engine/fx/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;

TEST(StrToFloat, ReadsDecimalNumbersWithPointWhateverTheBlanks) {
  // Each case pairs a text with the exact double it must give, and the streamed text names a
  // failing case; a point with no digit on one side (".5", "5.") and either case of exponent
  // letter are accepted.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.5", 1.5}, {" -2 ", -2.0}, {"+3", 3.0},  {".5", 0.5},
               {"5.", 5.0},  {"1.5e2", 150}, {"2E-1", 0.2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST(StrToFloat, RefusesAnythingButANumberNamingTheText) {
  // The empty text, a lone point, a comma decimal, "inf", "nan", a doubled sign, an exponent with
  // no digits, hex and an inner blank all fail with the same message.
  for (const char* text : {"", ".", "1,5", "abc", "inf", "nan", "+-3", "1e", "0x10", "1 2"}) {
    EXPECT_EQ(ErrorText([&] { StrToFloat(text); }),
              std::string("'") + text + "' is not a valid floating point value");
  }
}

TEST(StrToInt, ReadsWholeNumbersInRange) {
  EXPECT_EQ(StrToInt(" 12 "), 12);
  EXPECT_EQ(StrToInt("-3"), -3);
  // The largest int32 value is accepted, while "2147483648", one past it, fails below like any
  // malformed text.
  EXPECT_EQ(StrToInt("+2147483647"), 2147483647);
  for (const char* text : {"1.5", "", "2147483648", "--1", "7x"}) {
    EXPECT_EQ(ErrorText([&] { StrToInt(text); }),
              std::string("'") + text + "' is not a valid integer value");
  }
}

TEST(StrToVect, TakesOneToThreeComponentsWithOrWithoutParentheses) {
  ExpectNear(StrToVect("1,2"), {1, 2, 0});
  ExpectNear(StrToVect(" ( 1.5 , -2 , 3 ) "), {1.5f, -2, 3});
  // Missing components are filled with zero, so "7" gives (7, 0, 0).
  ExpectNear(StrToVect("7"), {7, 0, 0});
}

TEST(StrToVect, OtherCountsFailWithTheirText) {
  for (const char* text : {"1,2,3,4", "", "()"}) {
    EXPECT_EQ(ErrorText([&] { StrToVect(text); }),
              std::string("[StrToVect]: \"") + text + "\" string-to-vector convertation failed");
  }
  // A bad component reports that component's own float error rather than the vector message.
  EXPECT_EQ(ErrorText([] { StrToVect("1,x"); }), "'x' is not a valid floating point value");
}

TEST(RoundToUint32, RoundsHalvesToEvenAndStaysInRange) {
  EXPECT_EQ(RoundToUint32(2.5), 2u);
  EXPECT_EQ(RoundToUint32(3.5), 4u);
  EXPECT_EQ(RoundToUint32(299.6), 300u);
  // Negative input and NaN both give 0, and 1e20 saturates at the uint32_t maximum.
  EXPECT_EQ(RoundToUint32(-4.0), 0u);
  EXPECT_EQ(RoundToUint32(std::nan("")), 0u);
  EXPECT_EQ(RoundToUint32(1e20), std::numeric_limits<uint32_t>::max());
  // 0.3 s gives exactly 300 ms, even though 0.3f is not exactly 0.3.
  EXPECT_EQ(SecondsToMs(0.3f), 300u);
}

}  // namespace
}  // namespace sw::fx
