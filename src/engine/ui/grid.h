// A table of rows with a cursor row: columns and cells added by item text, an optional fixed
// header row, text in bitmap fonts, and a link to an object that follows the cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/focused_object.h"
#include "engine/ui/grid_items.h"

namespace sw::ui {

class Grid : public FocusedObject {
 public:
  // Called when the cursor row or the rows change, with the linked object; a slider sets
  // itself up this way once it exists.

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // The cursor row among the rows under the header; it keeps to the rows there are when it is
  // set, so a file sets it after the cells.
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);
  const std::string& LinkedObjectName() const { return linked_object_name_; }
  void SetLinkedObjectName(std::string_view name);
  const std::string& CursorPicture() const { return cursor_picture_; }
  void SetCursorPicture(std::string_view picture);
  uint8_t NotActiveCursorAlpha() const { return not_active_cursor_alpha_; }
  void SetNotActiveCursorAlpha(uint8_t alpha);
  int32_t RowsHeight() const { return rows_height_; }
  void SetRowsHeight(int32_t height);
  int32_t BorderWidth() const { return border_width_; }
  void SetBorderWidth(int32_t width);
  bool FixedRow() const { return fixed_row_; }
  void SetFixedRow(bool fixed);
  const std::string& FixedFontName() const { return fixed_font_name_; }
  void SetFixedFontName(std::string_view name);
  uint32_t FixedColor() const { return fixed_color_; }
  void SetFixedColor(uint32_t color);
  int32_t DivisorHeight() const { return divisor_height_; }
  void SetDivisorHeight(int32_t height);
  // 0 leaves the row under the pointer as it is.
  uint32_t RowMouseOverColor() const { return row_mouse_over_color_; }
  void SetRowMouseOverColor(uint32_t color);
  void AddColumns(std::string_view items);
  void AddCells(std::string_view items);
  std::string CellsText() const;
  void SetCellsText(std::string_view items);
  const std::string& Delimiter() const { return delimiter_; }
  void SetDelimiter(std::string_view delimiter);
  // The script queued when the cursor moves to another row.
  const std::string& OnChange() const { return on_change_; }
  void SetOnChange(std::string_view script) { on_change_ = script; }

  const std::vector<GridColumn>& Columns() const { return columns_; }
  const std::vector<GridCell>& Cells() const { return cells_; }
  int32_t ColumnCount() const { return static_cast<int32_t>(columns_.size()); }
  int32_t RowCount() const { return row_count_; }
  // The rows the cursor can stand on: all but the header.
  int32_t BodyRowCount() const { return row_count_ - (fixed_row_ && row_count_ > 0 ? 1 : 0); }
  int32_t TopRow() const { return top_row_; }
  const std::string& FontName() const { return font_name_; }
  // How many body rows fit under the header.
  int32_t ShownRows() const;
  // The body row under the point, or -1.
  int32_t RowAt(int x, int y) const;

  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;
  void KeyDown(int& key, uint32_t shift) override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseWheel(uint32_t shift, int delta, core::Point point, bool& handled) override;

 private:
  int32_t BodyTop() const;
  void RowsChanged();
  void UpdateLink();
  void DrawCursor(GraphicHost& host) const;
  void DrawRow(GraphicHost& host, int32_t row, int y, bool header) const;
  void DrawCell(GraphicHost& host, const GridCell& cell, int x, int y, int32_t width, bool header,
                bool hovered) const;

  int32_t position_ = 0;
  std::string linked_object_name_;
  std::string cursor_picture_;
  uint8_t not_active_cursor_alpha_ = 255;
  int32_t rows_height_ = 0;
  int32_t border_width_ = 0;
  bool fixed_row_ = false;
  std::string fixed_font_name_;
  uint32_t fixed_color_ = 0;
  int32_t divisor_height_ = 0;
  uint32_t row_mouse_over_color_ = 0;
  std::string delimiter_;
  std::string on_change_;

  std::vector<GridColumn> columns_;
  std::vector<GridCell> cells_;
  int32_t row_count_ = 0;
  int32_t top_row_ = 0;
  std::string font_name_;
  int32_t hovered_row_ = -1;
};

}  // namespace sw::ui
