#include "engine/media/picture_clip.h"

#include <algorithm>
#include <cstdint>

namespace sw::media {

namespace {

struct Span {
  int64_t first;  // first source index
  int64_t last;   // last source index
  int64_t place;  // destination of first
};

// One axis; 64-bit so that no position or rectangle can overflow.
bool ClipAxis(Span& span, int64_t picture_size, int64_t limit) {
  if (span.first < 0) {
    span.place -= span.first;
    span.first = 0;
  }
  span.last = std::min(span.last, picture_size - 1);
  if (span.place < 0) {
    span.first -= span.place;
    span.place = 0;
  }
  span.last = std::min(span.last, span.first + (limit - span.place) - 1);
  return span.last >= span.first;
}

}  // namespace

std::optional<PictureClip> ClipPicture(InclusiveRect rect, int x, int y, int picture_width,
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
                     static_cast<int>(horizontal.last - horizontal.first + 1),
                     static_cast<int>(vertical.last - vertical.first + 1)};
}

}  // namespace sw::media
