// Where a part of a picture lands when drawn at (x, y) into an area of limit_width x
// limit_height: the rules every blending routine shares.
#pragma once

#include <optional>

#include "engine/core/geometry.h"

namespace sw::media {

struct PictureClip {
  int source_x = 0;
  int source_y = 0;
  int dest_x = 0;
  int dest_y = 0;
  int width = 0;
  int height = 0;
};

// A negative position cuts the rectangle's left or top by as much; the right and bottom are
// cut where they pass the area. Parts of the rectangle outside the picture are dropped
// without moving the rest. nullopt when nothing is left.
std::optional<PictureClip> ClipPicture(core::Rect rect, int x, int y, int picture_width,
                                       int picture_height, int limit_width, int limit_height);

}  // namespace sw::media
