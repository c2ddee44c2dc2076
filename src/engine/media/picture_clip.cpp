/*
 * Clips a source rectangle drawn at a destination point against both the picture and the
 * destination area, one axis at a time, in 64 bits.
 */
#include "engine/media/picture_clip.h"

#include <algorithm>
#include <cstdint>

namespace sw::media {

namespace {

struct Span {
  int64_t first;  // first source index
  int64_t end;    // one past the last source index
  int64_t place;  // destination of first
};

// One axis; 64-bit so that no position or rectangle can overflow.
bool ClipAxis(Span& span, int64_t picture_size, int64_t limit) {
  // A negative source start moves the destination forward by the same amount, which keeps the
  // remaining pixels in place.
  if (span.first < 0) {
    span.place -= span.first;
    span.first = 0;
  }
  span.end = std::min(span.end, picture_size);
  // A negative destination cuts the same amount off the source start.
  if (span.place < 0) {
    span.first -= span.place;
    span.place = 0;
  }
  // Example: source 0..20 drawn at -4 into a limit of 10 becomes first 4, place 0 and end min(20,
  // 4 + 10) = 14, which is 10 pixels wide.
  span.end = std::min(span.end, span.first + (limit - span.place));
  return span.end > span.first;
}

}  // namespace

std::optional<PictureClip> ClipPicture(core::Rect rect, int x, int y, int picture_width,
                                       int picture_height, int limit_width, int limit_height) {
  Span horizontal{rect.left, rect.right, x};
  Span vertical{rect.top, rect.bottom, y};
  if (!ClipAxis(horizontal, picture_width, limit_width) ||
      !ClipAxis(vertical, picture_height, limit_height)) {
    return std::nullopt;
  }
  return PictureClip{static_cast<int>(horizontal.first),
                     static_cast<int>(vertical.first),
                     static_cast<int>(horizontal.place),
                     static_cast<int>(vertical.place),
                     static_cast<int>(horizontal.end - horizontal.first),
                     static_cast<int>(vertical.end - vertical.first)};
}

}  // namespace sw::media
