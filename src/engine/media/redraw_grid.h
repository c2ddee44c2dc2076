// The redraw grid: 40 x 30 cells of 20 x 20 pixels counting how many more frames a part of
// the screen must be redrawn and presented. Only those parts reach the display.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"

namespace sw::media {

class RedrawGrid {
 public:
  static constexpr int kColumns = 40;
  static constexpr int kRows = 30;
  static constexpr int kCellSize = 20;
  // Two frames: the frame being composed and the one after it (full screen keeps two buffers).
  static constexpr int kChanged = 2;

  // Marks with kChanged every cell the rectangle touches, counting the pixel column and row
  // just past its right and bottom edges as touched.
  void FillRedrawRect(const core::Rect& rect);
  void MarkWholeScreen(int value);
  // Appends one rectangle per horizontal run of marked cells and lowers each marked cell by 1.
  void MakeRedrawRects(std::vector<core::Rect>& rects);
  // Calls restore with the rectangle of each horizontal run of marked cells and sets its
  // cells to 1.
  void RestoreChangedRuns(const std::function<void(const core::Rect&)>& restore);

  int Cell(int column, int row) const { return cells_[Index(column, row)]; }

 private:
  // Calls visit with each run's rectangle and its first and last column in the row.
  template <typename Visit>
  void ForEachRun(Visit&& visit);
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }

  std::array<int, kColumns * kRows> cells_{};
};

}  // namespace sw::media
