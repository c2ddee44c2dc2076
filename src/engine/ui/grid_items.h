// The columns and cells of a grid, and the item text that adds them: items ended by ";", each
// written as the attributes of an XML tag, Name="value" apart by blanks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_types.h"

namespace sw::ui {

// How a cell shows its text and picture; a cell starts with its column's.
struct CellStyle {
  std::string font_name;
  uint32_t color = 0;
  TextAlignment alignment = TextAlignment::kLeft;
  TextLayout layout = TextLayout::kTop;
  int32_t text_shift_left = 0;
  int32_t text_shift_top = 0;
  PictureHAlign picture_h_align = PictureHAlign::kLeft;
  PictureVAlign picture_v_align = PictureVAlign::kTop;
  int32_t picture_shift_left = 0;
  int32_t picture_shift_top = 0;
};

struct GridColumn {
  int32_t width = 0;
  CellStyle style;
};

struct GridCell {
  std::string text;
  std::string picture;
  CellStyle style;
};

// The items of the text, quotes kept; a ";" between double quotes is part of its item, and
// text after the last ";" is no item.
std::vector<std::string> SplitItems(std::string_view text);

// The item's attributes over the record; unknown names, values that do not read and
// enumeration values not listed leave the record as it was.
void ApplyColumnItem(std::string_view item, GridColumn& column);
void ApplyCellItem(std::string_view item, GridCell& cell);

// The cell's text and picture as an item that gives them back; item text has no way to
// write a double quote inside a value, so a text holding one does not come back whole.
std::string CellItem(const GridCell& cell);

// A whole number of four characters or more with its digits grouped by three from the right,
// the delimiter between the groups; any other text as it is.
std::string GroupDigits(std::string_view text, std::string_view delimiter);

}  // namespace sw::ui
