// Points and rectangles of the game's lists; a rectangle holds all four of its edges.
#pragma once

#include <cstdint>

namespace sw::core {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace sw::core
