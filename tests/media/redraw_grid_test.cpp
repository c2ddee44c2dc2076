/*
 * Tests the redraw grid, which splits the 800 by 600 screen into 20-pixel cells numbered from 1
 * and keeps a frame count in each touched cell. FillRedrawRect sets cells to 2. MakeRedrawRects
 * turns each run of marked cells in a row into one half-open rectangle and counts the cells down.
 * RestoreChangedRuns reports the runs and leaves their cells at 1.
 */
#include "engine/media/redraw_grid.h"

#include <gtest/gtest.h>

namespace sw::media {
namespace {

using core::Rect;

TEST(RedrawGrid, MarksTouchedCellsIncludingTheRightAndBottomEdges) {
  RedrawGrid grid;
  grid.FillRedrawRect({25, 5, 40, 19});  // x 25..40 reaches into column 3 at x = 40
  EXPECT_EQ(grid.Cell(1, 1), 0);
  EXPECT_EQ(grid.Cell(2, 1), 2);
  EXPECT_EQ(grid.Cell(3, 1), 2);
  EXPECT_EQ(grid.Cell(4, 1), 0);
  EXPECT_EQ(grid.Cell(2, 2), 0);
}

TEST(RedrawGrid, RectanglesOffTheScreenAreClampedToTheGrid) {
  RedrawGrid grid;
  grid.FillRedrawRect({-50, -50, 5, 5});
  // The far corner clamps to cell (40, 30), the bottom-right cell, which gives {780, 580, 800,
  // 600}.
  grid.FillRedrawRect({790, 590, 900, 700});
  std::vector<Rect> rects;
  grid.MakeRedrawRects(rects);
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 20, 20}, {780, 580, 800, 600}}));
}

TEST(RedrawGrid, RunsBecomeRectanglesForTwoFrames) {
  RedrawGrid grid;
  grid.FillRedrawRect({0, 20, 59, 39});  // columns 1..3 of row 2
  // x 100..119 is column 6, and columns 4 and 5 stay unmarked, so row 2 gives two rectangles
  // rather than one.
  grid.FillRedrawRect({100, 20, 119, 39});
  std::vector<Rect> first;
  grid.MakeRedrawRects(first);
  EXPECT_EQ(first, (std::vector<Rect>{{0, 20, 60, 40}, {100, 20, 120, 40}}));
  std::vector<Rect> second;
  grid.MakeRedrawRects(second);
  EXPECT_EQ(second, first);
  std::vector<Rect> third;
  grid.MakeRedrawRects(third);
  EXPECT_TRUE(third.empty());
}

TEST(RedrawGrid, RestoredRunsArePresentedOnceMore) {
  RedrawGrid grid;
  grid.FillRedrawRect({20, 0, 39, 19});
  std::vector<Rect> restored;
  grid.RestoreChangedRuns([&](const Rect& run) { restored.push_back(run); });
  EXPECT_EQ(restored, (std::vector<Rect>{{20, 0, 40, 20}}));
  EXPECT_EQ(grid.Cell(2, 1), 1);
  std::vector<Rect> presented;
  grid.MakeRedrawRects(presented);
  EXPECT_EQ(presented, restored);
  presented.clear();
  grid.MakeRedrawRects(presented);
  EXPECT_TRUE(presented.empty());
}

TEST(RedrawGrid, WholeScreenIsOneRectanglePerRow) {
  RedrawGrid grid;
  grid.MarkWholeScreen(1);
  std::vector<Rect> rects;
  grid.MakeRedrawRects(rects);
  ASSERT_EQ(rects.size(), 30u);
  EXPECT_EQ(rects.front(), (Rect{0, 0, 800, 20}));
  EXPECT_EQ(rects.back(), (Rect{0, 580, 800, 600}));
  EXPECT_EQ(grid.Cell(40, 30), 0);
}

}  // namespace
}  // namespace sw::media
