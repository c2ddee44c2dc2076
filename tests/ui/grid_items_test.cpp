/*
 * Tests the text helpers behind the grid. SplitItems cuts item lists at semicolons that are
 * outside quotes. ApplyColumnItem and ApplyCellItem read name="value" attributes into columns and
 * cells. GroupDigits inserts a delimiter between groups of three digits. The cases are tables
 * checked one by one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/grid_items.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Text after the last semicolon is not an item. So "a" gives nothing, "a;b" gives only "a", and an
// unclosed quote swallows the rest of the text.
TEST(GridItems, ASemicolonEndsAnItemUnlessItIsQuoted) {
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"a", {}},
      {"a;b", {"a"}},
      {";;", {"", ""}},
      {"Text=\"x;y\";Text=\"z\";", {"Text=\"x;y\"", "Text=\"z\""}},
      {"Text=\"open;", {}},
  };
  for (const auto& c : cases) EXPECT_THAT(SplitItems(c.text), ElementsAreArray(c.items)) << c.text;
}

// An unknown name such as Bogus is skipped. A value that does not parse leaves its field as it
// was: "taMiddle" leaves the alignment at left, and "x" leaves the shift at 0. Later attributes
// still apply.
TEST(GridItems, AColumnTakesTheAttributesItKnowsAndIgnoresTheRest) {
  GridColumn column;
  column.width = 196;
  ApplyColumnItem(
      "Width=\"120\" Color=\"255\" Alignment=\"taMiddle\" Layout=\"tlBottom\" Bogus=\"1\" "
      "PictureShiftLeft=\"x\" TextShiftTop=\"-3\" PictureHAlign=\"phaRight\" FontName=\"Big\"",
      column);
  EXPECT_EQ(column.width, 120);
  EXPECT_EQ(column.style.color, 255u);
  EXPECT_EQ(column.style.alignment, TextAlignment::kLeft);
  EXPECT_EQ(column.style.layout, TextLayout::kBottom);
  EXPECT_EQ(column.style.picture_shift_left, 0);
  EXPECT_EQ(column.style.text_shift_top, -3);
  EXPECT_EQ(column.style.picture_h_align, PictureHAlign::kRight);
  EXPECT_EQ(column.style.font_name, "Big");

  GridColumn empty;
  empty.width = 7;
  // An empty item changes nothing, so the width set beforehand stays 7.
  ApplyColumnItem("", empty);
  EXPECT_EQ(empty.width, 7);
}

TEST(GridItems, ACellTakesTextAndPictureButNoWidth) {
  GridCell cell;
  cell.style.color = 9;
  // Width is not a cell attribute and is ignored. A colour of -1 is stored as the unsigned
  // 0xFFFFFFFF.
  ApplyCellItem("Text=\"Ann; Bo\" Picture=\"star.png\" Width=\"5\" Color=\"-1\"", cell);
  EXPECT_EQ(cell.text, "Ann; Bo");
  EXPECT_EQ(cell.picture, "star.png");
  EXPECT_EQ(cell.style.color, 0xFFFFFFFFu);
  // A fault ends the attributes; those before it count.
  GridCell cut;
  ApplyCellItem("Text=\"a\" Picture=", cut);
  EXPECT_EQ(cut.text, "a");
  EXPECT_EQ(cut.picture, "");
  GridCell back;
  // CellItem writes a cell back as item text that ApplyCellItem reads into an equal text and
  // picture.
  ApplyCellItem(CellItem(cell), back);
  EXPECT_EQ(back.text, cell.text);
  EXPECT_EQ(back.picture, cell.picture);
}

// Only a run of digits, optionally after one leading minus, is grouped, counting from the right.
// Any other character leaves the text as it is. The delimiter may be several characters, or empty
// for no change.
TEST(GridItems, WholeNumbersShowTheirDigitsInGroupsOfThree) {
  const struct {
    const char* text;
    const char* delimiter;
    const char* shown;
  } cases[] = {
      {"1234567", ".", "1.234.567"}, {"12a4", ".", "12a4"},      {"123", ".", "123"},
      {"1234", ".", "1.234"},        {"123456", " ", "123 456"}, {"-1234", ".", "-1.234"},
      {"-123", ".", "-123"},         {"1234", "", "1234"},       {"12345", "::", "12::345"},
      {"12 345", ".", "12 345"},     {"----", ".", "----"},      {"", ".", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.text, c.delimiter), c.shown) << c.text;
}

}  // namespace
}  // namespace sw::ui
