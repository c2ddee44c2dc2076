// Helpers over integer, point and rectangle lists, and the free-space query.
#include <gtest/gtest.h>

#include "engine/core/list_functions.h"

namespace sw::core {
namespace {

// Rect 10,20,30,40 holds x from 10 to 29 and y from 20 to 39: points on x 30 or y 40 are outside.
TEST(ListFunctionsTest, PointInRectHoldsTheLeftAndTopEdgesOnly) {
  const Rect rect{10, 20, 30, 40};
  const struct {
    Point point;
    bool inside;
  } cases[] = {
      {{10, 20}, true},  {{29, 39}, true},  {{15, 25}, true},  {{9, 25}, false},
      {{30, 25}, false}, {{15, 19}, false}, {{15, 40}, false}, {{30, 40}, false},
  };
  for (const auto& [point, inside] : cases) {
    EXPECT_EQ(PointInRect(rect, point), inside) << point.x << "," << point.y;
  }
}

TEST(ListFunctionsTest, IntArrays) {
  IntArray array;
  // The empty array's minimum is the largest 32-bit int.
  EXPECT_EQ(IntArrayMin(array), 2147483647);
  EXPECT_EQ(IntArrayIndexOf(array, 1), -1);
  for (const int32_t value : {5, -3, 8, -3}) IntArrayAppend(array, value);
  EXPECT_TRUE(IntArrayContains(8, array));
  EXPECT_FALSE(IntArrayContains(7, array));
  // The first match is found: -3 is at 1 and again at 3.
  EXPECT_EQ(IntArrayIndexOf(array, -3), 1);
  EXPECT_EQ(IntArrayMin(array), -3);
  IntArrayDelete(1, array);
  EXPECT_EQ(array, (IntArray{5, 8, -3}));
  // After the delete there are three items, so 3 and -1 are both out of range and leave the array
  // as it was.
  IntArrayDelete(3, array);
  IntArrayDelete(-1, array);
  EXPECT_EQ(array, (IntArray{5, 8, -3}));
}

TEST(ListFunctionsTest, PointAndRectArrays) {
  PointArray points;
  PointArrayAppend(points, {1, 2});
  EXPECT_TRUE(PointArrayContains({1, 2}, points));
  // Both coordinates must match, so the swapped point is not found.
  EXPECT_FALSE(PointArrayContains({2, 1}, points));
  RectArray rects;
  RectArrayAppend(rects, {1, 2, 3, 4});
  EXPECT_EQ(rects, (RectArray{{1, 2, 3, 4}}));
}

}  // namespace
}  // namespace sw::core
