/*
 * Implements a scrollable table whose cells fill the rows left to right across the columns, with
 * an optional header row taken from the first row of cells. Row count, cursor row and top row are
 * kept in step through SetPosition, which clamps the cursor, scrolls the top row so the cursor
 * stays shown, queues the change script and updates the linked slider; changes to cells, rows
 * height and header all end in it. Drawing walks the cursor, the header and the shown body rows,
 * and each cell places its picture and text by its style. Keys, clicks and the wheel move the
 * cursor only through SetPosition.
 */
#include "engine/ui/grid.h"

#include "engine/ui/slider.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/utf8.h"
#include "engine/ui/interface_engine.h"
#include "platform/input_codes.h"

namespace sw::ui {
namespace {

namespace vk = platform::vk;

// Colours read and write as signed 32-bit numbers, as the files have them.
template <class Get, class Set>
Property ColorProperty(std::string_view name, Get get, Set set) {
  // Read values are cast to unsigned and written values to signed, so 4294967295 is written as
  // "-1".
  return ConvertedProperty<Grid>(
      name, get, set,
      [](std::string_view text) { return static_cast<uint32_t>(ParseInteger(text)); },
      [](uint32_t color) { return NumberText(static_cast<int32_t>(color)); });
}

// Items only add: there is nothing to read back.
template <class Set>
Property AppendingProperty(std::string_view name, Set set) {
  // The getter always gives an empty string, so the property writes nothing back and each set adds
  // items.
  return StringProperty<Grid>(
      name, [](const Grid&) { return std::string(); }, set);
}

// Where a thing of the size goes along a room of the length: 0 = start, 1 = centre, 2 = end.
int Offset(int place, int32_t room, int32_t size) {
  // For a room of 100 and a size of 30 this gives 0 at the start, 35 centred and 70 at the end; a
  // size larger than the room gives a negative offset.
  switch (place) {
    case 1:
      return (room - size) / 2;
    case 2:
      return room - size;
    default:
      return 0;
  }
}

}  // namespace

const ClassInfo& Grid::StaticClass() {
  using O = Grid;
  static const PropertyTable properties(
      &FocusedObject::StaticClass().properties,
      {
          IntegerProperty<O>("Position", &O::Position, &O::SetPosition),
          StringProperty<O>("LinkedObjectName", &O::LinkedObjectName, &O::SetLinkedObjectName),
          StringProperty<O>("CursorPicture", &O::CursorPicture, &O::SetCursorPicture),
          ByteProperty<O>("NotActiveCursorAlpha", &O::NotActiveCursorAlpha,
                          &O::SetNotActiveCursorAlpha),
          CoordinateProperty<O>("RowsHeight", &O::RowsHeight, &O::SetRowsHeight),
          CoordinateProperty<O>("BorderWidth", &O::BorderWidth, &O::SetBorderWidth),
          BooleanProperty<O>("FixedRow", &O::FixedRow, &O::SetFixedRow),
          StringProperty<O>("FixedFontName", &O::FixedFontName, &O::SetFixedFontName),
          ColorProperty("FixedColor", &O::FixedColor, &O::SetFixedColor),
          CoordinateProperty<O>("DivisorHeight", &O::DivisorHeight, &O::SetDivisorHeight),
          ColorProperty("RowMouseOverColor", &O::RowMouseOverColor, &O::SetRowMouseOverColor),
          AppendingProperty("AddColumns", &O::AddColumns),
          AppendingProperty("AddCells", &O::AddCells),
          StringProperty<O>("Cells", &O::CellsText, &O::SetCellsText),
          StringProperty<O>("Delimiter", &O::Delimiter, &O::SetDelimiter),
          StringProperty<O>("OnChange", &O::OnChange, &O::SetOnChange),
      });
  // Ties the class name to the parent class, to the property table and to a factory for an empty
  // grid.
  static const ClassInfo info{"TKepGrid", &FocusedObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Grid); }};
  return info;
}

void Grid::SetPosition(int32_t position) {
  // With no body rows the last index is still 0, so the cursor rests on 0.
  const int32_t last = std::max(BodyRowCount() - 1, 0);
  const int32_t old_position = position_;
  const int32_t old_top = top_row_;
  position_ = std::clamp(position, 0, last);
  // The top row follows the cursor, so that the cursor row is always one of those shown.
  const int32_t shown = ShownRows();
  // The top row scrolls up to the cursor, or down so that the cursor is the last shown row: with 5
  // shown rows, top 0 and position 7, the top becomes 3.
  if (position_ < top_row_) top_row_ = position_;
  if (shown > 0 && position_ >= top_row_ + shown) top_row_ = position_ - shown + 1;
  // The top row is then kept where the shown rows stay filled: with 10 body rows and 5 shown, the
  // top is at most 5.
  top_row_ = std::clamp(top_row_, 0, std::max(BodyRowCount() - std::max(shown, 1), 0));
  // If only the top row moved, the grid is just redrawn; the change script, with no sound, and the
  // link update come only when the cursor row itself changed.
  if (position_ == old_position && top_row_ == old_top) return;
  MarkDirty();
  if (position_ == old_position) return;
  if (InterfaceEngine* engine = UiEngine()) engine->QueueEvent(Name(), "", on_change_);
  UpdateLink();
}

void Grid::SetLinkedObjectName(std::string_view name) {
  linked_object_name_ = name;
  UpdateLink();
}

// A linked slider follows the rows and the cursor; the link is by name, so a slider deleted
// since leaves nothing behind.
void Grid::UpdateLink() {
  if (linked_object_name_.empty() || Engine() == nullptr) return;
  NamedObject* linked = Engine()->FindObject(linked_object_name_);
  // The class is checked before the cast, so an object of that name but of another class is left
  // alone.
  if (linked != nullptr && linked->Class().IsA(Slider::StaticClass())) {
    static_cast<Slider*>(linked)->FollowGrid(*this);
  }
}

void Grid::SetCursorPicture(std::string_view picture) {
  cursor_picture_ = picture;
  MarkDirty();
}

void Grid::SetNotActiveCursorAlpha(uint8_t alpha) {
  not_active_cursor_alpha_ = alpha;
  MarkDirty();
}

void Grid::SetRowsHeight(int32_t height) {
  rows_height_ = height;
  // The number of shown rows depends on the rows height, so the top row is worked out again.
  SetPosition(position_);
  MarkDirty();
}

void Grid::SetBorderWidth(int32_t width) {
  border_width_ = width;
  MarkDirty();
}

void Grid::SetFixedRow(bool fixed) {
  fixed_row_ = fixed;
  // The header changes both the body row count and the room for rows, so the cursor and the top
  // row are clamped again.
  SetPosition(position_);
  MarkDirty();
}

void Grid::SetFixedFontName(std::string_view name) {
  fixed_font_name_ = name;
  MarkDirty();
}

void Grid::SetFixedColor(uint32_t color) {
  fixed_color_ = color;
  MarkDirty();
}

void Grid::SetDivisorHeight(int32_t height) {
  divisor_height_ = height;
  MarkDirty();
}

void Grid::SetRowMouseOverColor(uint32_t color) {
  row_mouse_over_color_ = color;
  MarkDirty();
}

void Grid::SetDelimiter(std::string_view delimiter) {
  delimiter_ = delimiter;
  MarkDirty();
}

void Grid::AddColumns(std::string_view items) {
  for (const std::string& item : SplitItems(items)) {
    GridColumn column;
    // A new column first spans the full inner width, the Width minus both borders; a Width
    // attribute in the item replaces that.
    column.width = Width() - 2 * border_width_;
    ApplyColumnItem(item, column);
    // A column's font becomes the grid's default font, so the last column that names one wins.
    if (!column.style.font_name.empty()) font_name_ = column.style.font_name;
    columns_.push_back(std::move(column));
  }
  RowsChanged();
}

void Grid::AddCells(std::string_view items) {
  // Without columns a cell has no style to start from and no row to go in, so its cells are
  // dropped.
  if (columns_.empty()) return;
  for (const std::string& item : SplitItems(items)) {
    GridCell cell;
    // Cells fill the rows left to right, so with 3 columns the fourth cell starts from column 0's
    // style.
    cell.style = columns_[cells_.size() % columns_.size()].style;
    ApplyCellItem(item, cell);
    cells_.push_back(std::move(cell));
  }
  RowsChanged();
}

std::string Grid::CellsText() const {
  std::string text;
  // Only text and picture are written, each item ended by ";"; a cell's style is not written.
  for (const GridCell& cell : cells_) text += CellItem(cell) + ';';
  return text;
}

void Grid::SetCellsText(std::string_view items) {
  cells_.clear();
  AddCells(items);
  // AddCells returns early when there are no columns, so this call is what updates the row count
  // after the clear.
  RowsChanged();
}

void Grid::RowsChanged() {
  // A last row that is not full still counts as none, as it always has.
  row_count_ = columns_.empty() ? 0 : static_cast<int32_t>(cells_.size() / columns_.size());
  // Fewer rows may leave the cursor past the end, so it is clamped again.
  SetPosition(position_);
  MarkDirty();
  UpdateLink();
}

int32_t Grid::BodyTop() const {
  // The first body row lies under the border, and also under the header row and the divisor when
  // there is a header.
  return AbsTop() + border_width_ + (fixed_row_ ? rows_height_ + divisor_height_ : 0);
}

int32_t Grid::ShownRows() const {
  if (rows_height_ < 1) return 0;
  // For a height of 200, borders of 5, and a header with rows of 20 and a divisor of 4, the room
  // is 166 and 8 rows fit.
  const int32_t room =
      Height() - 2 * border_width_ - (fixed_row_ ? rows_height_ + divisor_height_ : 0);
  return std::clamp(room / rows_height_, 0, BodyRowCount());
}

int32_t Grid::RowAt(int x, int y) const {
  if (!Contains(x, y) || rows_height_ < 1 || y < BodyTop()) return -1;
  // The index counts body rows from the top row, so it matches Position and leaves the header out.
  const int32_t index = (y - BodyTop()) / rows_height_;
  // The space below the last shown row gives -1.
  if (index >= ShownRows()) return -1;
  return top_row_ + index;
}

void Grid::AppendPictureList(std::vector<std::string>& names) const {
  InterfaceObject::AppendPictureList(names);
  // The cursor and cell pictures are added after the grid's own pictures, repeats included.
  if (!cursor_picture_.empty()) names.push_back(cursor_picture_);
  for (const GridCell& cell : cells_) {
    if (!cell.picture.empty()) names.push_back(cell.picture);
  }
}

void Grid::Draw() {
  InterfaceObject::Draw();
  GraphicHost* host = Host();
  // No cells are drawn without a host, columns, at least one full row, cells and a rows height
  // above 0.
  if (host == nullptr || columns_.empty() || row_count_ < 1 || cells_.empty() || rows_height_ < 1) {
    return;
  }
  // The cursor is drawn before the rows, so the cell pictures and text lie over it.
  DrawCursor(*host);
  const int32_t header = fixed_row_ ? 1 : 0;
  if (fixed_row_) DrawRow(*host, 0, AbsTop() + border_width_, true);
  const int32_t shown = ShownRows();
  for (int32_t i = 0; i < shown; ++i) {
    // Row 0 of the cells is the header, so when there is one, body row i comes from cell row
    // top_row_ + i + 1.
    DrawRow(*host, top_row_ + i + header, BodyTop() + i * rows_height_, false);
  }
}

void Grid::DrawCursor(GraphicHost& host) const {
  if (cursor_picture_.empty() || BodyRowCount() < 1) return;
  const int x = AbsLeft() + border_width_;
  // The cursor is centred in its row: with rows of 20, a cursor 16 high sits 2 below the top of
  // the row.
  const int y = BodyTop() + (position_ - top_row_) * rows_height_ +
                (rows_height_ - host.PictureSize(cursor_picture_).height) / 2;
  if (Focused()) {
    host.Draw(cursor_picture_, BumpMapPicture(), Blending(), x, y, PictureAlpha());
  } else {
    // Without focus, the cursor is drawn pulled towards colour 0 at the not-active alpha.
    host.DrawColoredAlpha(cursor_picture_, x, y, 0, not_active_cursor_alpha_);
  }
}

void Grid::DrawRow(GraphicHost& host, int32_t row, int y, bool header) const {
  // Hover is tracked in body rows, so the header is taken off the row index before the compare.
  const bool hovered = !header && row - (fixed_row_ ? 1 : 0) == hovered_row_;
  int x = AbsLeft() + border_width_;
  for (size_t column = 0; column < columns_.size(); ++column) {
    const size_t index = static_cast<size_t>(row) * columns_.size() + column;
    // A row that is short of cells stops at its first missing cell.
    if (index >= cells_.size()) return;
    DrawCell(host, cells_[index], x, y, columns_[column].width, header, hovered);
    x += columns_[column].width;
  }
}

void Grid::DrawCell(GraphicHost& host, const GridCell& cell, int x, int y, int32_t width,
                    bool header, bool hovered) const {
  const CellStyle& style = cell.style;
  if (!cell.picture.empty()) {
    const Size size = host.PictureSize(cell.picture);
    // The alignment values are used as 0 for start, 1 for centre and 2 for end, as Offset takes
    // them.
    const int px = Offset(static_cast<int>(style.picture_h_align), width, size.width);
    const int py = Offset(static_cast<int>(style.picture_v_align), rows_height_, size.height);
    host.Draw(cell.picture, "", Blending(), x + px + style.picture_shift_left,
              y + py + style.picture_shift_top, PictureAlpha());
  }
  if (cell.text.empty()) return;
  std::string_view font_name = style.font_name.empty() ? font_name_ : style.font_name;
  // A header cell uses the fixed font when one is set; otherwise it uses the cell's font or the
  // grid's.
  if (header && !fixed_font_name_.empty()) font_name = fixed_font_name_;
  const Font* font = FindFont(font_name);
  // When no font has that name, the cell shows its picture only.
  if (font == nullptr) return;
  const std::u16string text = core::Utf16FromUtf8(GroupDigits(cell.text, delimiter_));
  // A single line has nothing to spread, so justified text sits on the left.
  const int place =
      style.alignment == TextAlignment::kJustify ? 0 : static_cast<int>(style.alignment);
  const int tx = Offset(place, width, font->TextWidth(text)) + style.text_shift_left;
  const int ty =
      Offset(static_cast<int>(style.layout), rows_height_, font->Height()) + style.text_shift_top;
  // The header always takes the fixed colour; a hovered body row takes the hover colour when that
  // is not 0.
  uint32_t color = style.color;
  if (header) {
    color = fixed_color_;
  } else if (hovered && row_mouse_over_color_ != 0) {
    color = row_mouse_over_color_;
  }
  font->DrawText(x + tx, y + ty, color, 255, text);
}

void Grid::KeyDown(int& key, uint32_t) {
  if (!Focused()) return;
  // A page is the number of shown rows, but at least one, so Page Up and Page Down always move.
  const int32_t page = std::max(ShownRows(), 1);
  switch (key) {
    case vk::kUp:
      SetPosition(position_ - 1);
      break;
    case vk::kDown:
      SetPosition(position_ + 1);
      break;
    case vk::kPrior:
      SetPosition(position_ - page);
      break;
    case vk::kNext:
      SetPosition(position_ + page);
      break;
    case vk::kHome:
      SetPosition(0);
      break;
    case vk::kEnd:
      // With no body rows this asks for -1, which SetPosition clamps to 0.
      SetPosition(BodyRowCount() - 1);
      break;
    default:
      break;
  }
  // The key-down event is raised for every key while the grid has focus, whether the key moved the
  // cursor or not.
  RaiseEvent(UiEvent::kKeyDown);
}

void Grid::MouseDown(int button, uint32_t shift, int x, int y) {
  FocusedObject::MouseDown(button, shift, x, y);
  // Only a press that began inside the grid, as the base class records it, moves the cursor.
  if (!MouseDownInside()) return;
  const int32_t row = RowAt(x, y);
  if (row >= 0) SetPosition(row);
  RaiseEvent(UiEvent::kMouseDown);
  // A left double click on a row queues the double-click script with the mouse-down sound, after
  // the mouse-down event.
  if (button == kLeftButton && (shift & platform::shift::kDouble) != 0 && row >= 0) {
    if (InterfaceEngine* engine = UiEngine()) {
      engine->QueueEvent(Name(), EventSound(UiEvent::kMouseDown), EventScript(UiEvent::kDblClick));
    }
  }
}

void Grid::MouseMove(uint32_t shift, int x, int y) {
  FocusedObject::MouseMove(shift, x, y);
  const int32_t row = RowAt(x, y);
  if (row == hovered_row_) return;
  hovered_row_ = row;
  // Only a grid with a hover colour needs redrawing when the hovered row changes.
  if (row_mouse_over_color_ != 0) MarkDirty();
}

void Grid::MouseWheel(uint32_t, int delta, core::Point, bool& handled) {
  if (!Focused() || delta == 0) return;
  // A notch moves one row; a finer wheel moves at least one.
  const int32_t rows = std::max(std::abs(delta) / platform::kWheelDelta, 1);
  // A positive delta scrolls up: two notches move the cursor two rows towards the top.
  SetPosition(position_ + (delta > 0 ? -rows : rows));
  RaiseEvent(UiEvent::kMouseWheel);
  // The wheel counts as handled only when the grid has focus and the delta is not 0.
  handled = true;
}

}  // namespace sw::ui
