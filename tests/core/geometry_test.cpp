// A rectangle's size and emptiness with its right column and bottom row outside it.
#include <gtest/gtest.h>

#include "engine/core/geometry.h"

namespace sw::core {
namespace {

TEST(RectTest, SizeAndEmptiness) {
  const struct {
    Rect rect;
    int32_t width;
    int32_t height;
    bool empty;
  } cases[] = {
      {{10, 20, 30, 50}, 20, 30, false}, {{-5, -5, 0, 1}, 5, 6, false},
      {{3, 4, 4, 5}, 1, 1, false},       {{3, 4, 3, 9}, 0, 5, true},
      {{3, 4, 9, 4}, 6, 0, true},        {{8, 0, 2, 5}, -6, 5, true},
      {{0, 8, 5, 2}, 5, -6, true},       {{}, 0, 0, true},
  };
  for (const auto& [rect, width, height, empty] : cases) {
    SCOPED_TRACE(::testing::Message()
                 << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
    EXPECT_EQ(rect.Width(), width);
    EXPECT_EQ(rect.Height(), height);
    EXPECT_EQ(rect.Empty(), empty);
  }
}

}  // namespace
}  // namespace sw::core
