// Small helpers over the game's lists of integers, points and rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace sw::core {

using IntArray = std::vector<int32_t>;
using PointArray = std::vector<Point>;
using RectArray = std::vector<Rect>;

// True when left <= x < right and top <= y < bottom.
bool PointInRect(const Rect& rect, const Point& point);

bool IntArrayContains(int32_t value, const IntArray& array);
// Index of the first equal element, or -1.
int IntArrayIndexOf(const IntArray& array, int32_t value);
// Removes the element at the index, later ones moving down; an index out of range does
// nothing.
void IntArrayDelete(int index, IntArray& array);
void IntArrayAppend(IntArray& array, int32_t value);
// The smallest element; 2147483647 for an empty array.
int32_t IntArrayMin(const IntArray& array);

void RectArrayAppend(RectArray& array, const Rect& rect);
void PointArrayAppend(PointArray& array, const Point& point);
bool PointArrayContains(const Point& point, const PointArray& array);

}  // namespace sw::core
