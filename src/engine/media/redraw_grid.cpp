/*
 * Cells are addressed by 1-based column and row over a flat array. FillRedrawRect raises counts to
 * kChanged. MakeRedrawRects and RestoreChangedRuns share ForEachRun's scan for horizontal runs of
 * nonzero cells.
 */
#include "engine/media/redraw_grid.h"

#include <algorithm>

namespace sw::media {

void RedrawGrid::FillRedrawRect(const core::Rect& rect) {
  // Pixel p falls in cell p / 20 + 1: left 45 is column 3 (pixels 40..59), and right 100 is column
  // 6, so an edge on a boundary marks the cell past it. A rectangle lying wholly past the right
  // edge yields first 46 > last 40, and nothing is marked.
  const int first_column = std::max(1, rect.left / kCellSize + 1);
  const int last_column = std::min(kColumns, rect.right / kCellSize + 1);
  const int first_row = std::max(1, rect.top / kCellSize + 1);
  const int last_row = std::min(kRows, rect.bottom / kCellSize + 1);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      cells_[Index(column, row)] = kChanged;
    }
  }
}

void RedrawGrid::MarkWholeScreen(int value) {
  cells_.fill(value);
}

template <typename Visit>
void RedrawGrid::ForEachRun(Visit&& visit) {
  for (int row = 1; row <= kRows; ++row) {
    int column = 1;
    while (column <= kColumns) {
      if (cells_[Index(column, row)] == 0) {
        ++column;
        continue;
      }
      const int run_start = column;
      while (column <= kColumns && cells_[Index(column, row)] != 0) ++column;
      // column is the first unmarked cell, so it is the exclusive right edge. Columns 3..5 of row
      // 2 give x 40..100 and y 20..40.
      visit(core::Rect{(run_start - 1) * kCellSize, (row - 1) * kCellSize, (column - 1) * kCellSize,
                       row * kCellSize},
            Index(run_start, row), Index(column - 1, row));
    }
  }
}

void RedrawGrid::MakeRedrawRects(std::vector<core::Rect>& rects) {
  ForEachRun([&](const core::Rect& run, int first, int last) {
    // A cell at kChanged is emitted in two consecutive calls and is zero after the second.
    for (int cell = first; cell <= last; ++cell) --cells_[cell];
    rects.push_back(run);
  });
}

void RedrawGrid::RestoreChangedRuns(const std::function<void(const core::Rect&)>& restore) {
  ForEachRun([&](const core::Rect& run, int first, int last) {
    restore(run);
    // Leaving 1 makes the next MakeRedrawRects emit these runs once more.
    for (int cell = first; cell <= last; ++cell) cells_[cell] = 1;
  });
}

}  // namespace sw::media
