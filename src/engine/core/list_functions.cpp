/*
 * Thin wrappers over std::vector and std::find for the integer, point and rectangle lists; every
 * lookup is a linear scan from the front.
 */
#include "engine/core/list_functions.h"

#include <algorithm>
#include <limits>

namespace sw::core {

bool PointInRect(const Rect& rect, const Point& point) {
  // Half-open on both axes, so a point on the right or bottom edge is outside: {0,0,10,10} holds
  // (9,9) but not (10,0).
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y &&
         point.y < rect.bottom;
}

bool IntArrayContains(int32_t value, const IntArray& array) {
  return std::find(array.begin(), array.end(), value) != array.end();
}

int IntArrayIndexOf(const IntArray& array, int32_t value) {
  const auto found = std::find(array.begin(), array.end(), value);
  return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

void IntArrayDelete(int index, IntArray& array) {
  if (index >= 0 && static_cast<std::size_t>(index) < array.size()) {
    array.erase(array.begin() + index);
  }
}

void IntArrayAppend(IntArray& array, int32_t value) {
  array.push_back(value);
}

int32_t IntArrayMin(const IntArray& array) {
  // The sentinel is returned so the end iterator of an empty vector is never dereferenced.
  return array.empty() ? std::numeric_limits<int32_t>::max()
                       : *std::min_element(array.begin(), array.end());
}

void RectArrayAppend(RectArray& array, const Rect& rect) {
  array.push_back(rect);
}

void PointArrayAppend(PointArray& array, const Point& point) {
  array.push_back(point);
}

bool PointArrayContains(const Point& point, const PointArray& array) {
  // Matches on both coordinates through Point's defaulted ==.
  return std::find(array.begin(), array.end(), point) != array.end();
}

}  // namespace sw::core
