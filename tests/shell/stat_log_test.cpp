/*
 * Checks the text of the statistics lines. FormatGeneral3 writes a number with at most three
 * significant digits and switches to an "E" exponent when that is shorter or needed. LevelStatLine
 * and LastDefenceRingLine build a player's line from the level's figures.
 */
#include "shell/stat_log.h"

#include <gtest/gtest.h>

#include "shell/number_format.h"

namespace sw::shell {
namespace {

TEST(NumberFormat, GeneralFormatWithThreeDigits) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {1, "1"},
      {1.5, "1.5"},
      {59.876, "59.9"},
      {120, "120"},
      {999.4, "999"},
      {999.7, "1E3"},
      {1234.5, "1.23E3"},
      {0.125, "0.125"},
      {0.0001234, "0.000123"},
      {0.000001234, "1.23E-6"},
      {-2.345, "-2.35"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral3(value), text) << value;
}

TEST(StatLog, LevelLines) {
  LevelStat lost{"Ann", 4, 125000, 1.25, 2, false, 0};
  // 125000 ms gives "2 min. 5 sec." and 59999 ms gives "0 min. 59 sec.", so seconds are cut off,
  // not rounded.
  EXPECT_EQ(LevelStatLine(lost),
            "Player Ann lose level 4 in 2 min. 5 sec. MultSpeed=1.25 Action mode");
  LevelStat won{"Bo", 12, 59999, 0.9, 1, true, 4200};
  EXPECT_EQ(LevelStatLine(won),
            "Player Bo have finished level 12 in 0 min. 59 sec. Score in level 4200 "
            "MultSpeed=0.9 Strategic mode");
  EXPECT_EQ(LastDefenceRingLine("Ann", 7, 1.1),
            "Player Ann have used last Defence Ring in 7 level.  MultSpeed=1.1");
}

}  // namespace
}  // namespace sw::shell
